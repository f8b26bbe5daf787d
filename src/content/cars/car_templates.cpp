/*
 * Assembles cars by filling a root object step by step. Both kinds start with AddChassis, because
 * later steps look up components on the root, such as the rigid body and the car sound, that have
 * to be there by then. A player's car goes on to looks, seats and trackers and is wrapped in one
 * template per model; a computer car stops after its body and is returned by its controller.
 */
#include "content/cars/car_templates.h"

#include "content/cars/car_bodies.h"
#include "content/cars/car_chassis.h"
#include "content/cars/car_parts.h"
#include "driving/character/tovra_car_seat_points.h"
#include "driving/crash_camera_system.h"
#include "driving/drift_tracker.h"
#include "driving/driving_style_manager.h"
#include "garage/tovra_car_upgrade_data.h"
#include "missions/car_mission_tracker.h"
#include "missions/test_triggers.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/car_sound.h"
#include "platform/vehicle/exhaust.h"
#include "platform/vehicle/tyre_effects.h"

namespace Tovra {
namespace {

void BuildPlayerCar(Object& root, const CarModel& model) {
  root.tag = "Player";
  CarController& car = AddChassis(root, model);
  // AddCarBody runs first, as an argument, and hands over the paint and glass that the looks
  // recolour.
  AddCarLooks(root, car, model, AddCarBody(root, model, model.paint, false));
  root.AddChild("Exhaust", {0.45F, 0.28F, -model.size.z / 2}, Euler(0, 180, 0)).Add<Exhaust>();
  root.Add<TyreEffects>();
  root.Add<TovraCarUpgradeData>().carId = model.id;
  root.Add<CarMissionTracker>();
  root.Add<DrivingTest::TestCollisionReporter>();
  // The driver sits on the left; the seated figure's feet are this far below its hips.
  auto& seats = root.Add<VehicleIntegration::TovraCarSeatPoints>();
  // A car 1.8 m wide and 1.4 m high puts the seat 0.36 m left of the middle and the hips 0.48 m
  // up.
  const float side = model.size.x * 0.2F, hips = model.size.y * 0.34F;
  seats.driverSeat = &root.AddChild("DriverSeat", {-side, hips - 0.87F, -model.wheelbase * 0.12F});
  // Facing the way the car faces, so that the camera behind the walker sees past the car, not over its roof.
  seats.exitPoint = &root.AddChild("ExitPoint", {-(model.size.x / 2 + 0.8F), 0.05F, 0});
  root.Add<DriftTracker>().rb = root.Get<RigidBody>();
  root.Add<DrivingStyleManager>().trafficLayers = Layers::Mask(Layers::Define("TerafficCars"));
  root.Add<PlayerCrashReporter>();
}

}  // namespace

std::vector<Template> PlayerCarTemplates() {
  std::vector<Template> templates;
  for (const CarModel& model : CarModels()) {
    // The lambda holds a reference to the model, so the table must outlive the templates.
    templates.push_back(Template::Of(model.name, [&model](Object& root) { BuildPlayerCar(root, model); }));
  }
  return templates;
}

CarController& BuildComputerCar(Object& root, const CarModel& model, Color paint) {
  CarController& car = AddChassis(root, model);
  car.externalControl = true;
  // Neither lookup is checked for null.
  root.Get<CarSound>()->engineOnly = true;
  root.Get<CarSound>()->loudness = 0.5F;
  AddCarBody(root, model, paint, true);
  return car;
}

}  // namespace Tovra
