/*
 * Times the physics steps of sixteen computer cars on bare ground, in a scene registered just for
 * this. The game advances in undrawn frames of 0.02 s, and each step's cost is read from the
 * engine after the frame that ran it.
 */
#include "bench.h"
#include "content/cars/car_templates.h"
#include "platform/physics/physics.h"
#include "platform/scene/scenes.h"

namespace Tovra::Bench {
namespace {

constexpr int kCars = 16;

// Sixteen cars driving circles on open ground, the load of a busy street with the traffic and the player.
void BuildCircles() {
  AddBoxCollider(NewObject("Ground"), {0, -1, 0}, {4000, 2, 4000});
  const std::vector<CarModel>& models = CarModels();
  for (int i = 0; i < kCars; ++i) {
    // A grid of four by four, 60 apart, from -90 to 90: car 0 stands at (-90, -90), car 7 at (90,
    // -30).
    Object& root = NewObject("Car", {float(i % 4) * 60 - 90, 0.05F, float(i / 4) * 60 - 90});
    CarController& car = BuildComputerCar(root, models[size_t(i) % models.size()], kWhite);
    car.throttleInput = 0.7F;
    // Neighbours in a row turn opposite ways.
    car.steerInput = i % 2 ? 0.4F : -0.4F;
  }
}

const Benchmark physics("physics", [] {
  MeasuredGame measured(Display::None);
  Scenes::Register("Circles", {BuildCircles});
  Scenes::Load("Circles");
  Engine& engine = measured.game->engine;
  // 250 frames of 0.02 s give the cars 5 s of game time before any sample is taken.
  for (int i = 0; i < 250; ++i) engine.Frame(0.02F, false);  // under way
  std::vector<double> samples;
  for (int i = 0; i < 1500; ++i) {
    engine.Frame(0.02F, false);
    // The costs come in seconds and are kept in milliseconds. A frame adds one sample for each
    // entry, not one for the frame.
    for (const float seconds : engine.stepCosts) samples.push_back(seconds * 1000);
  }
  Report("physics_16_cars_step_median_ms", Percentile(samples, 50));
  Report("physics_16_cars_step_p99_ms", Percentile(samples, 99));
});

}  // namespace
}  // namespace Tovra::Bench
