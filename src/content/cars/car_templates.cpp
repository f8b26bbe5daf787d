#include "content/cars/car_templates.h"

#include "content/cars/car_chassis.h"
#include "content/cars/car_parts.h"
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

CarSkin AddBody(CarController& car, const CarModel& model, Color paint) {
  const Vec3 size = model.size;
  MeshBuilder body, glass;
  body.Box({0, 0.55F, 0}, {size.x - 0.1F, 0.6F, size.z});
  glass.Box({0, (size.y + 0.85F) / 2, -0.2F}, {size.x * 0.8F, size.y - 0.85F, size.z * 0.45F});
  MeshRenderer& shell = AddMesh(*car.object, body.Finish(), MakeMaterial({.color = paint, .gloss = 0.8F}));
  MeshRenderer& windows =
      AddMesh(car.object->AddChild("Glass"), glass.Finish(),
              MakeMaterial({.color = Color::Hex(0x20262E), .gloss = 0.9F, .blend = Blend::Transparent}));
  return {shell, windows};
}

void AddPlainWheels(CarController& car) {
  for (Wheel* wheel : car.Wheels()) {
    MeshBuilder tyre;
    tyre.Paint(Color::Hex(0x18181A)).Tube(-kRight * 0.11F, kRight * 0.11F, wheel->radius, wheel->radius, 14);
    AddMesh(*wheel->visual, tyre.Finish(), MakeMaterial());
  }
}

void BuildPlayerCar(Object& root, const CarModel& model) {
  root.tag = "Player";
  CarController& car = AddChassis(root, model);
  AddCarLooks(root, car, model, AddBody(car, model, model.paint));
  root.AddChild("Exhaust", {0.45F, 0.28F, -model.size.z / 2}, Euler(0, 180, 0)).Add<Exhaust>();
  root.Add<TyreEffects>();
  root.Add<TovraCarUpgradeData>().carId = model.id;
  root.Add<CarMissionTracker>();
  root.Add<DrivingTest::TestCollisionReporter>();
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
  AddPlainWheels(car);
  return car;
}

}  // namespace Tovra
