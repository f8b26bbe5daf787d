#include "content/city/city_traffic.h"

#include "content/cars/car_templates.h"
#include "driving/traffic/player_beacon.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/layers.h"

namespace Tovra {
namespace {

// Roads meet on this grid; the origin, where the player starts facing north, lies in a north-bound lane.
RoadMap Downtown() {
  const std::vector<float> columns{-301.75F, -151.75F, -1.75F, 148.25F, 298.25F};
  const std::vector<float> rows{-255, -105, 45, 195, 345};
  RoadMap map;
  for (size_t c = 0; c < columns.size(); ++c) {
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
      const int lanes = c == 2 ? 2 : 1;  // the avenue
      map.roads.push_back({{{columns[c], 0, rows[r]}, {columns[c], 0, rows[r + 1]}}, lanes});
    }
  }
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c + 1 < columns.size(); ++c) {
      map.roads.push_back({{{columns[c], 0, rows[r]}, {columns[c + 1], 0, rows[r]}}, 1});
    }
  }
  for (const float x : columns) {
    for (const float z : rows) {
      const bool edgeColumn = x == columns.front() || x == columns.back();
      const bool edgeRow = z == rows.front() || z == rows.back();
      if (!(edgeColumn && edgeRow)) map.signalled.push_back({x, 0, z});
    }
  }
  return map;
}

// A ring highway around the outskirts, crossed by two streets that meet at its centre.
RoadMap Outskirts() {
  constexpr Vec3 kCenter{-1.75F, 0, 60};
  constexpr float kRadius = 420;
  constexpr int kSides = 24;
  const auto ringPoint = [&](int step) {
    const float angle = Radians(360.F * float(step) / kSides);
    return kCenter + Vec3{std::sin(angle), 0, std::cos(angle)} * kRadius;
  };
  RoadMap map;
  for (int quarter = 0; quarter < 4; ++quarter) {
    RoadLine arc{{}, 2, true};
    for (int step = quarter * kSides / 4; step <= (quarter + 1) * kSides / 4; ++step)
      arc.points.push_back(ringPoint(step));
    map.roads.push_back(std::move(arc));
    map.roads.push_back({{kCenter, ringPoint(quarter * kSides / 4)}, 1});
    map.signalled.push_back(ringPoint(quarter * kSides / 4));
  }
  map.signalled.push_back(kCenter);
  return map;
}

void LayRoads(const RoadMap& map) {
  MeshBuilder asphalt;
  asphalt.Paint(Color::Hex(0x34363B));
  MeshBuilder marks;
  marks.Paint(Color::Hex(0xE8E2D0));
  for (const RoadLine& road : map.roads) {
    const float halfWidth = map.laneWidth * float(road.lanesEachWay) + 0.5F;
    for (size_t i = 0; i + 1 < road.points.size(); ++i) {
      const Vec3 a = road.points[i], b = road.points[i + 1];
      const Vec3 along = Normalized(b - a), side = Normalized(Cross(kUp, along));
      const Vec3 lift = kUp * 0.02F, extend = along * halfWidth;
      asphalt.Quad(a - extend - side * halfWidth + lift, b + extend - side * halfWidth + lift,
                   b + extend + side * halfWidth + lift, a - extend + side * halfWidth + lift);
      const float length = Distance(a, b);
      for (float at = halfWidth + 2; at + 3 < length - halfWidth; at += 9) {
        const Vec3 from = a + along * at + kUp * 0.04F, to = from + along * 3.F;
        const Vec3 w = side * 0.08F;
        marks.Quad(from - w, to - w, to + w, from + w);
      }
    }
  }
  Object& roads = NewObject("Roads");
  AddMesh(roads, asphalt.Finish(), MakeMaterial({.gloss = 0.15F}));
  AddMesh(roads.AddChild("LaneMarks"), marks.Finish(), MakeMaterial({.overlay = 1}));
}

}  // namespace

RoadMap BuiltInRoads(std::string_view scene) { return scene == "City2" ? Outskirts() : Downtown(); }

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

TrafficManager& PlaceTraffic(const RoadMap& map, bool drawsRoads) {
  Object& traffic = NewObject("Traffic");
  BuildLaneGraph(map, traffic);
  if (drawsRoads) LayRoads(map);
  traffic.AddChild("PlayerMarker").Add<PlayerBeacon>();
  auto& manager = traffic.Add<TrafficManager>();
  manager.npcCarTemplates = TrafficCarTemplates();
  // Most spawn nodes of a whole city lie beyond the distance at which cars are removed, so the spawner tries often.
  manager.spawnInterval = 0.25F;
  return manager;
}

}  // namespace Tovra
