#include "content/garage/car_stand.h"

#include "content/cars/car_templates.h"
#include "content/common/daylight.h"
#include "garage/garage_car_broker.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace Tovra {

CarSelector& AddCarStand(const GarageScreen& garage) {
  AddDaylight();
  Object& floor = NewObject("Floor");
  AddBoxCollider(floor, {0, -1, 0}, {40, 2, 40});
  AddMesh(floor, MeshBuilder().Paint(Color::Hex(0x55565A)).Floor(kZero, {40, 40}).Finish(), MakeMaterial());
  Object& view = NewObject("Camera", {4, 2, 5});
  view.LookAt({0, 0.5F, 0});
  view.Add<Camera>().fieldOfView = 40;

  Object& object = NewObject("CarStand");
  object.Add<GarageCarBroker>();
  auto& stand = object.Add<CarSelector>();
  stand.spawnPoint = object;
  stand.carTemplates = PlayerCarTemplates();
  for (const CarModel& model : CarModels()) stand.carPrices.push_back(model.price);
  stand.errorPanel = garage.notEnoughCoins.object;
  stand.buyButton = Kit::TextButton(garage.bottom, "");
  stand.buyButtonText = stand.buyButton->label;
  Kit::Spacer(garage.bottom);
  stand.prevButton = Kit::IconButton(garage.bottom, "right").Named("PreviousCar");
  stand.nextButton = Kit::IconButton(garage.bottom, "left").Named("NextCar");
  return stand;
}

}  // namespace Tovra
