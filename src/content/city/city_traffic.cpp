#include "content/city/city_traffic.h"

#include "content/cars/car_templates.h"
#include "driving/traffic/player_beacon.h"
#include "platform/scene/layers.h"

namespace Tovra {

std::vector<Template> TrafficCarTemplates() {
  static const std::vector<Color> paints{Color::Hex(0xC9CCD1), Color::Hex(0x2E3440), Color::Hex(0x8C1C13),
                                         Color::Hex(0x3E6B48), Color::Hex(0xE0D6C2), Color::Hex(0x1F4E8C),
                                         Color::Hex(0xD9A441), Color::Hex(0x6B6E73)};
  std::vector<Template> templates;
  const std::vector<CarModel>& models = CarModels();
  for (size_t i = 0; i < paints.size(); ++i) {
    const CarModel& model = models[i % 3 == 2 ? 2 : i % 2];  // hatchbacks, saloons and the odd pickup
    const Color paint = paints[i];
    templates.push_back(Template::Of("TrafficCar", [&model, paint](Object& root) {
      root.layer = Layers::Define("TerafficCars");
      CarController& car = BuildComputerCar(root, model, paint);
      car.maxSpeed = 120;
      auto& driver = root.Add<NPCVehicleController>();
      // The driver's own steering is too gentle for a city corner.
      driver.steerSensitivity = 5;
      driver.lookAheadDistance = 7;
    }));
  }
  return templates;
}

TrafficManager& PlaceTraffic(const CityMap& map) {
  Object& traffic = NewObject("Traffic");
  BuildLaneGraph(map, traffic);
  traffic.AddChild("PlayerMarker").Add<PlayerBeacon>();
  auto& manager = traffic.Add<TrafficManager>();
  manager.npcCarTemplates = TrafficCarTemplates();
  // Most spawn nodes of a whole city lie beyond the distance at which cars are removed, so the spawner tries often.
  manager.spawnInterval = 0.25F;
  return manager;
}

}  // namespace Tovra
