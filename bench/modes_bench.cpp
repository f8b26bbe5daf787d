#include "bench.h"
#include "driving/modes/infinite_road_manager.h"
#include "driving/modes/player_health_manager.h"
#include "platform/scene/scene.h"
#include "platform/storage/files.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra::Bench {
namespace {

// Keeps the car in the middle of the endless road at full throttle.
void Steer(CarController& car) {
  car.externalControl = true;
  car.throttleInput = car.speed < 150 ? 1.F : 0.F;
  car.steerInput = Clamp(-0.15F * car.object->Position().x - 2 * car.object->Forward().x, -1, 1);
}

double DrawnFrameMedian(MeasuredGame& measured, CarController& car) {
  std::vector<double> samples;
  for (int i = 0; i < 300; ++i) {
    Steer(car);
    samples.push_back(measured.Frame());
  }
  return Percentile(samples, 50);
}

// The frame cost and the memory of the endless road near its start and after 20 km, to set beside the city's frame.
const Benchmark endlessRoad("endless_road", [] {
  MeasuredGame measured(Display::Offscreen);
  std::filesystem::copy(Files::ProgramPath("served/tovra_bundles/android/shared_assets_bundle"),
                        Files::DataPath("shared_assets_bundle"));
  measured.Open("EndlessRoad");
  for (int i = 0; i < 90; ++i) measured.Frame();
  Destroy(Find<PlayerHealthManager>()->object);  // a run that never ends
  CarController& car = *Vehicles::ActivePlayer();
  const InfiniteRoadManager& road = *Find<InfiniteRoadManager>();
  const auto travelled = [&] { return car.object->Position().z - road.worldShift.z; };
  while (travelled() < 1000) {
    Steer(car);
    measured.Frame(false);
  }
  Report("endless_road_frame_median_ms", DrawnFrameMedian(measured, car));
  Report("endless_road_peak_mb_at_1km", PeakMegabytes());
  while (travelled() < 20000) {
    Steer(car);
    measured.Frame(false);
  }
  Report("endless_road_frame_median_after_20km_ms", DrawnFrameMedian(measured, car));
  Report("endless_road_peak_mb_after_20km", PeakMegabytes());
  Report("endless_road_live_pieces_after_20km", double(road.activeChunks.size()));
});

}  // namespace
}  // namespace Tovra::Bench
