#include "content/cars/car_templates.h"

#include "content/cars/car_chassis.h"
#include "driving/crash_camera_system.h"
#include "driving/drift_tracker.h"
#include "driving/driving_style_manager.h"
#include "garage/tovra_car_upgrade_data.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/car_sound.h"
#include "platform/vehicle/exhaust.h"
#include "platform/vehicle/tyre_effects.h"

namespace Tovra {
namespace {

void AddBody(CarController& car, const CarModel& model, Color paint) {
  const Vec3 size = model.size;
  MeshBuilder body;
  body.Paint(paint).Box({0, 0.55F, 0}, {size.x - 0.1F, 0.6F, size.z});
  body.Paint(Color::Hex(0x20262E))
      .Box({0, (size.y + 0.85F) / 2, -0.2F}, {size.x * 0.8F, size.y - 0.85F, size.z * 0.45F});
  AddMesh(*car.object, body.Finish(), MakeMaterial({.gloss = 0.8F}));
  for (Wheel* wheel : car.Wheels()) {
    MeshBuilder tyre;
    tyre.Paint(Color::Hex(0x18181A)).Tube(-kRight * 0.11F, kRight * 0.11F, wheel->radius, wheel->radius, 14);
    AddMesh(*wheel->visual, tyre.Finish(), MakeMaterial());
  }
}

void BuildPlayerCar(Object& root, const CarModel& model) {
  root.tag = "Player";
  CarController& car = AddChassis(root, model);
  AddBody(car, model, model.paint);
  root.AddChild("Exhaust", {0.45F, 0.28F, -model.size.z / 2}, Euler(0, 180, 0)).Add<Exhaust>();
  root.Add<TyreEffects>();
  root.Add<TovraCarUpgradeData>().carId = model.id;
  root.Add<DriftTracker>().rb = root.Get<RigidBody>();
  root.Add<DrivingStyleManager>().trafficLayers = Layers::Mask(Layers::Define("TerafficCars"));
  root.Add<PlayerCrashReporter>();
}

}  // namespace

std::vector<Template> PlayerCarTemplates() {
  std::vector<Template> templates;
  for (const CarModel& model : CarModels()) {
    templates.push_back(Template::Of(model.name, [&model](Object& root) { BuildPlayerCar(root, model); }));
  }
  return templates;
}

CarController& BuildComputerCar(Object& root, const CarModel& model, Color paint) {
  CarController& car = AddChassis(root, model);
  car.externalControl = true;
  root.Get<CarSound>()->engineOnly = true;
  root.Get<CarSound>()->loudness = 0.5F;
  AddBody(car, model, paint);
  return car;
}

}  // namespace Tovra
