#include "bench.h"
#include "driving/traffic/traffic_manager.h"
#include "platform/scene/scenes.h"
#include "platform/storage/files.h"
#include "platform/storage/prefs.h"

namespace Tovra::Bench {
namespace {

void CopyBundles() {
  for (const char* name : {"shared_assets_bundle", "city_bundle", "city2_bundle"}) {
    std::filesystem::copy(Files::ProgramPath("served/tovra_bundles/android/") + name, Files::DataPath(name));
  }
}

// Lets the spawner fill the streets around the player.
void FillTraffic(MeasuredGame& measured) {
  for (int frame = 0; frame < 60 * 60 && TrafficManager::Instance->activeCars.size() < 15; ++frame)
    measured.Frame(false);
}

const Benchmark physics("city_physics", [] {
  MeasuredGame measured(Display::None);
  CopyBundles();
  // Every paid feature of the first car, so that the sport layer acts too.
  for (const char* feature : {"hatch_UP_VQK_SPORT", "hatch_UP_NITRO", "hatch_UP_BACKFIRE"})
    Prefs::SetFlag(feature, true);
  measured.Open("City");
  FillTraffic(measured);
  std::vector<double> steps;
  // Only the steps with the full fifteen cars count.
  for (int frame = 0; frame < 120 * 60; ++frame) {
    measured.Frame(false);
    if (TrafficManager::Instance->activeCars.size() < 15) continue;
    for (const float seconds : measured.game->engine.stepCosts) steps.push_back(seconds * 1000);
  }
  Report("city_physics_step_p99_ms", Percentile(steps, 99));
  Report("city_physics_step_median_ms", Percentile(steps, 50));
  Report("city_physics_steps_with_15_cars", double(steps.size()));
});

void MeasureFrames(const char* name, int time, int weather) {
  MeasuredGame measured(Display::Offscreen);
  CopyBundles();
  Prefs::SetInt("SelectedTime", time);
  Prefs::SetInt("SelectedWeather", weather);
  measured.Open("City");
  FillTraffic(measured);
  for (int frame = 0; frame < 60; ++frame) measured.Frame();
  std::vector<double> frames;
  for (int frame = 0; frame < 300; ++frame) frames.push_back(measured.Frame());
  Report(name, Percentile(frames, 50));
}

const Benchmark dayFrame("city_frame_day", [] { MeasureFrames("city_frame_day_median_ms", 0, 0); });
const Benchmark rainFrame("city_frame_night_rain", [] { MeasureFrames("city_frame_night_rain_median_ms", 1, 3); });
const Benchmark snowFrame("city_frame_snow", [] { MeasureFrames("city_frame_day_snow_median_ms", 0, 2); });

}  // namespace
}  // namespace Tovra::Bench
