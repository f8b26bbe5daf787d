#include "content/city/city_traffic.h"

#include "content/cars/car_templates.h"
#include "driving/traffic/player_beacon.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/layers.h"

namespace Tovra {

namespace {

constexpr float kTrafficDetailReach = 50;  // m beyond which a traffic car's small parts are not drawn

}  // namespace

std::vector<Template> TrafficCarTemplates() {
  // Everyday cars in everyday paints: hatchbacks, saloons, pickups, old cars and the odd big saloon.
  struct Look {
    const char* model;
    uint32_t paint;
  };
  static const std::vector<Look> looks{
      {"hatch", 0xC9CCD1},  {"saloon", 0x2E3440},  {"hatch", 0x8C1C13},   {"saloon", 0xE0D6C2},
      {"pickup", 0x3E6B48}, {"classic", 0x1F4E8C}, {"saloon", 0x6B6E73},  {"hatch", 0xD9A441},
      {"luxury", 0x1A1B22}, {"pickup", 0xEDEBE4},  {"classic", 0x9A3B2E}, {"sport", 0x5A6470},
  };
  std::vector<Template> templates;
  for (const Look& look : looks) {
    const CarModel& model = *std::ranges::find_if(CarModels(), [&](const CarModel& m) { return m.id == look.model; });
    const Color paint = Color::Hex(look.paint);
    templates.push_back(Template::Of("TrafficCar", [&model, paint](Object& root) {
      root.layer = Layers::Define("TerafficCars");
      CarController& car = BuildComputerCar(root, model, paint);
      car.maxSpeed = 120;
      // Many of them are in view at once: only the body casts a shadow of the sun (every part has the soft one
      // beneath it), and the small parts go sooner.
      for (MeshRenderer* part : root.GetAllInChildren<MeshRenderer>(Search::All)) {
        if (part->object->name != "Paint") part->castsShadow = false;
        if (part->cullDistance < kTrafficDetailReach * 10)
          part->cullDistance = std::min(part->cullDistance, kTrafficDetailReach);
      }
      auto& driver = root.Add<NPCVehicleController>();
      // The driver's own steering is too gentle for a city corner, and lets a car run wide on the ring road's
      // long bends.
      driver.steerSensitivity = 4;
      driver.lookAheadDistance = 7;
    }));
  }
  return templates;
}

TrafficManager& PlaceTraffic(const CityMap& map) {
  Object& traffic = NewObject("Traffic");
  BuildLaneGraph(map, traffic);
  // The cars are kept around a place down the road ahead of the player, so that they fill the streets it looks down.
  traffic.AddChild("PlayerMarker").Add<PlayerBeacon>().ahead = 50;
  auto& manager = traffic.Add<TrafficManager>();
  manager.npcCarTemplates = TrafficCarTemplates();
  // Near enough to be met soon, where the camera cannot see them appear, and never farther than the distance at
  // which they are removed; a car that falls behind makes room for one ahead.
  manager.minSpawnDistFromPlayer = 35;
  manager.despawnDistance = 160;
  manager.spawnInterval = 0.5F;
  return manager;
}

}  // namespace Tovra
