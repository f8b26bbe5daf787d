#include "content/cars/car_templates.h"

#include "content/cars/car_bodies.h"
#include "content/cars/car_chassis.h"
#include "garage/tovra_car_upgrade_data.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/car_sound.h"
#include "platform/vehicle/exhaust.h"
#include "platform/vehicle/tyre_effects.h"

namespace Tovra {
namespace {

void AddBody(CarController& car, const CarModel& model, Color paint) { AddCarBody(*car.object, model, paint); }

void BuildPlayerCar(Object& root, const CarModel& model) {
  root.tag = "Player";
  CarController& car = AddChassis(root, model);
  AddBody(car, model, model.paint);
  root.AddChild("Exhaust", {0.45F, 0.28F, -model.size.z / 2}, Euler(0, 180, 0)).Add<Exhaust>();
  root.Add<TyreEffects>();
  root.Add<TovraCarUpgradeData>().carId = model.id;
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
