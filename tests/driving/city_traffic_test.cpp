#include <cstdlib>

#include "content/city/city_map.h"
#include "driving/traffic/traffic_light_controller.h"
#include "driving/traffic/traffic_manager.h"
#include "garage/car_identity.h"
#include "missions/driving_test_manager.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/storage/prefs.h"
#include "support/player.h"

namespace Tovra {
namespace {

// Watches every traffic car of a city for the faults that a player would notice.
class TrafficWatch {
 public:
  float sinceTraffic = 0, longestWithoutTraffic = 0;
  int offRoad = 0, overturned = 0, redRuns = 0, stuck = 0, samples = 0, samplesWithTraffic = 0, seen = 0;
  std::string firstFault;

  void Sample(float seconds) {
    const bool counts = Time::Now() > 20;  // the spawner has had time to fill the streets
    samples += counts;
    const CarController* player = Vehicles::ActivePlayer();
    bool inSight = false;
    std::set<const Object*> alive;
    for (NPCVehicleController* driver : FindAll<NPCVehicleController>()) {
      Object& car = *driver->object;
      alive.insert(&car);
      Track& track = tracks[&car];
      if (track.age == 0) ++seen;
      track.age += seconds;
      const Vec3 position = car.Position();
      if (player && Distance(position, player->object->Position()) < 150) inSight = true;
      if (track.age > 2 && DistanceToRoad(position) > 3.5F) Fault(offRoad, car, "left the road");
      if (car.Up().y < 0.5F) Fault(overturned, car, "overturned");
      const bool moving = driver->carController && driver->carController->speed > 1;
      track.standing = moving ? 0 : track.standing + seconds;
      if (track.standing > 60 && !track.reportedStuck) {
        track.reportedStuck = true;
        Fault(stuck, car, "stood for a minute");
      }
      for (TrafficLightController* light : lights) {
        const Vec3 stopLine = light->controlledNodes.front()->object->Position();
        const Vec3 along = -light->object->Forward();
        const Vec3 offset = position - stopLine;
        const float ahead = Dot(offset, along);
        const bool inLane = std::abs(Dot(offset, Cross(kUp, along))) < 4;
        float& before = track.aheadOf[light];
        if (inLane && before < 0 && before > -6 && ahead >= 0 &&
            light->CurrentState() == TrafficLightController::LightState::Red)
          Fault(redRuns, car, "entered a crossing on red");
        before = inLane ? ahead : -100;
      }
    }
    std::erase_if(tracks, [&](const auto& entry) { return !alive.contains(entry.first); });
    if (inSight && counts) ++samplesWithTraffic;
    sinceTraffic = inSight || !counts ? 0 : sinceTraffic + seconds;
    longestWithoutTraffic = std::max(longestWithoutTraffic, sinceTraffic);
  }

  void Begin() {
    lights = FindAll<TrafficLightController>();
    for (WaypointNode* node : FindAll<WaypointNode>()) {
      for (WaypointNode* next : node->nextNodes) {
        if (next) edges.emplace_back(node->object->Position(), next->object->Position());
      }
    }
  }

  int Faults() const { return offRoad + overturned + redRuns + stuck; }

  float DistanceToRoad(Vec3 point) const {
    float nearest = 1e9F;
    for (const auto& [a, b] : edges) {
      const Vec3 ab = Horizontal(b - a), ap = Horizontal(point - a);
      const float t = Clamp01(Dot(ap, ab) / std::max(Dot(ab, ab), 1e-6F));
      nearest = std::min(nearest, Length(ap - ab * t));
    }
    return nearest;
  }

 private:
  struct Track {
    float age = 0, standing = 0;
    bool reportedStuck = false;
    std::map<const TrafficLightController*, float> aheadOf;
  };

  void Fault(int& count, const Object& car, const std::string& what) {
    ++count;
    if (firstFault.empty()) {
      const Vec3 p = car.Position();
      firstFault = car.name + " " + what + " at " + std::to_string(p.x) + ", " + std::to_string(p.z) + " after " +
                   std::to_string(Time::Now()) + " s";
    }
  }

  std::vector<TrafficLightController*> lights;
  std::vector<std::pair<Vec3, Vec3>> edges;
  std::map<const Object*, Track> tracks;
};

float GameMinutes() {
  const char* minutes = std::getenv("TOVRA_TRAFFIC_MINUTES");
  return minutes ? std::strtof(minutes, nullptr) : 2;
}

class CityTraffic : public testing::TestWithParam<std::string> {};

TEST_P(CityTraffic, KeepsItsLanesAndSignalsWhileThePlayerMovesAbout) {
  Player player;
  player.Open(GetParam());
  ASSERT_TRUE(player.WaitUntil([] { return Vehicles::ActivePlayer() != nullptr; }));
  TrafficWatch watch;
  watch.Begin();
  RandomSource random(7);
  const std::vector<WaypointNode*> nodes = FindAll<WaypointNode>();
  const int samples = RoundToInt(GameMinutes() * 60 * 5);
  for (int sample = 0; sample < samples; ++sample) {
    if (sample % 300 == 299) {
      // The player parks beside another stretch of road, clear of every lane, so that no traffic waits for it.
      const WaypointNode* node = random.Pick(nodes);
      CarController& car = *Vehicles::ActivePlayer();
      const Vec3 side = Normalized(Cross(kUp, node->object->Forward()));
      Vec3 spot = node->object->Position() + side * 9.F;
      for (float away = 9; away < 40 && watch.DistanceToRoad(spot) < 7; away += 3)
        spot = node->object->Position() + side * away;
      car.object->SetPose(spot + kUp * 0.6F, kNoRotation);
      car.Body()->velocity = kZero;
    }
    player.Wait(0.2F);
    watch.Sample(0.2F);
  }
  EXPECT_EQ(watch.Faults(), 0) << watch.offRoad << " off the road, " << watch.overturned << " overturned, "
                               << watch.redRuns << " through red, " << watch.stuck
                               << " stuck; first: " << watch.firstFault;
  // Traffic within 150 m most of the time, and never missing for long.
  EXPECT_GT(watch.samplesWithTraffic * 3, watch.samples * 2);
  EXPECT_LT(watch.longestWithoutTraffic, 30);
  EXPECT_GT(watch.seen, 15);
}

INSTANTIATE_TEST_SUITE_P(Cities, CityTraffic, testing::Values("City", "City2"));

// Whether the camera's picture shows some of a car: a corner of its solid box, or its middle, with nothing built in
// between.
bool ShowsSomeOf(const Object& car) {
  const Camera* camera = Camera::Main();
  if (!camera) return false;
  const Vec3 eye = camera->object->Position();
  const Mat4 viewProjection = camera->ViewProjection(1280.F / 720);
  std::vector<Vec3> points{car.Position() + kUp * 0.8F};
  for (const Collider* shape : car.GetAllInChildren<Collider>(Search::All)) {
    std::ranges::copy(shape->Corners(), std::back_inserter(points));
  }
  return std::ranges::any_of(points, [&](const Vec3 point) {
    if (!InPicture(viewProjection, point)) return false;
    const float distance = Distance(point, eye);
    return !Physics::Raycast(eye, (point - eye) / distance, distance, {.fixedOnly = true});
  });
}

// A newcomer picks a city from the drive menu, looks down the road from the start for half a minute and then drives
// off. Every traffic car that appears meanwhile, near or far, appears where the camera cannot see it.
TEST(TrafficAppearing, OutOfTheCamerasSightWhileThePlayerWaitsAndDrivesOff) {
  for (const auto& [tile, scene] : {std::pair{"مرکز شهر", "City"}, {"کمربندی", "City2"}}) {
    Prefs::SetInt(DrivingTest::DrivingTestManager::kLicenseKey, 1);  // the highway is open
    Player player;
    player.OpenGarage();
    player.GoTo(tile, scene);
    int appeared = 0;
    std::vector<std::string> inView;
    std::set<const NPCVehicleController*> known;
    const auto watch = [&] {
      std::set<const NPCVehicleController*> now;
      for (const NPCVehicleController* driver : FindAll<NPCVehicleController>()) {
        now.insert(driver);
        if (known.contains(driver)) continue;
        ++appeared;
        const Vec3 at = driver->object->Position();
        if (ShowsSomeOf(*driver->object))
          inView.push_back(std::to_string(RoundToInt(Distance(at, Camera::Main()->object->Position()))) + " m at " +
                           std::to_string(RoundToInt(float(Time::Now()))) + " s");
      }
      known = std::move(now);
      return false;
    };
    EXPECT_FALSE(player.WaitUntil(watch, 30));
    player.SetKey(Control::Throttle, true);
    EXPECT_FALSE(player.WaitUntil(watch, 12));
    player.SetKey(Control::Throttle, false);
    EXPECT_FALSE(player.WaitUntil(watch, 10));
    EXPECT_GT(appeared, 20) << scene;
    EXPECT_THAT(inView, testing::IsEmpty()) << scene << ", of " << appeared;
  }
}

// Counts the knocks that the player's car takes from traffic.
class Knocks : public Component {
 public:
  int count = 0;
  void OnCollision(const Collision& collision) override {
    if (collision.other && collision.other->GetInParents<NPCVehicleController>()) ++count;
  }
};

// A place in one lane of a map's road, `along` of the way from the junction that the lane leaves; no road is the
// place where the scene starts the player.
struct LanePlace {
  const char* road;
  bool forward;
  int lane;
  float along;
};

struct Standing {
  std::string scene;
  LanePlace place;
  int car;
  bool nightRain;
};

std::ostream& operator<<(std::ostream& out, const Standing& standing) {
  return out << standing.scene << " " << (standing.place.road ? standing.place.road : "start") << " car "
             << standing.car;
}

const CityMap& MapOf(const std::string& scene) {
  static std::map<std::string, CityMap> maps;
  if (!maps.contains(scene)) maps[scene] = *LoadCityMap(scene == "City" ? "city_bundle" : "city2_bundle");
  return maps[scene];
}

const MapRoad& RoadOf(const CityMap& map, std::string_view id) {
  return *std::ranges::find_if(map.roads, [&](const MapRoad& road) { return road.id == id; });
}

// Where a place lies, and which way its lane runs.
std::pair<Vec3, Vec3> PoseOf(const CityMap& map, const LanePlace& place) {
  const std::vector<Vec2> line = map.LaneLine(RoadOf(map, place.road), place.forward, place.lane);
  float length = 0;
  for (size_t i = 0; i + 1 < line.size(); ++i) length += glm::distance(line[i], line[i + 1]);
  float left = length * place.along;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const float piece = glm::distance(line[i], line[i + 1]);
    if (left <= piece || i + 2 == line.size()) {
      const Vec2 direction = (line[i + 1] - line[i]) / piece, at = line[i] + direction * std::min(left, piece);
      return {{at.x, 0, at.y}, {direction.x, 0, direction.y}};
    }
    left -= piece;
  }
  return {};
}

class StandingInALane : public testing::TestWithParam<Standing> {};

// The player's car stands in a lane for two minutes, as one that has stalled or waits for a friend. Traffic comes up
// behind it, stops clear of it and waits; none runs into it.
TEST_P(StandingInALane, IsNeverHitByTraffic) {
  const Standing& standing = GetParam();
  Cars::Grant(standing.car);
  Cars::Select(standing.car);
  Prefs::SetInt("SelectedTime", standing.nightRain ? 1 : 0);
  Prefs::SetInt("SelectedWeather", standing.nightRain ? 3 : 0);
  Player player;
  player.Open(standing.scene);
  ASSERT_TRUE(player.WaitUntil([] { return Vehicles::ActivePlayer() != nullptr; }));
  CarController& car = *Vehicles::ActivePlayer();
  if (standing.place.road) {
    const auto [at, direction] = PoseOf(MapOf(standing.scene), standing.place);
    car.object->SetPose(at + kUp * 0.4F, LookRotation(direction));
    car.Body()->velocity = kZero;
  }
  auto& knocks = car.object->Add<Knocks>();
  int queued = 0, near = 0;
  for (int sample = 0; sample < 120 * 5; ++sample) {
    player.Wait(0.2F);
    bool behind = false, close = false;
    for (const NPCVehicleController* driver : FindAll<NPCVehicleController>()) {
      const Vec3 local = car.object->ToLocal(driver->object->Position());
      behind = behind || (local.z < 0 && local.z > -20 && std::abs(local.x) < 1.5F);
      close = close || Length(Horizontal(local)) < 12;
    }
    queued += behind;
    near += close;
  }
  EXPECT_EQ(knocks.count, 0) << queued / 5 << " s with traffic waiting behind it";
  // Traffic did come by.
  EXPECT_GT(near, 0);
}

INSTANTIATE_TEST_SUITE_P(Cities, StandingInALane,
                         testing::Values(Standing{"City", {}, 0, false},
                                         Standing{"City", {"ew_0_100", true, 1, 0.5F}, 1, true},
                                         Standing{"City", {"ns_-100_0", true, 0, 0.5F}, 2, false},
                                         Standing{"City", {"ns_-200_100", true, 0, 0.85F}, 3, true},
                                         Standing{"City2", {}, 4, true},
                                         Standing{"City2", {"ring_se", true, 2, 0.3F}, 5, false},
                                         Standing{"City2", {"ns_0_0", true, 1, 0.5F}, 6, true},
                                         Standing{"City2", {"ew_0_0", false, 0, 0.8F}, 7, false}));

// On the ring road traffic holds the highway's speed from one junction to the next: nothing on it is a place where
// it must slow down.
TEST(RingRoad, TrafficDoesNotBrakeBetweenJunctions) {
  Player player;
  player.Open("City2");
  ASSERT_TRUE(player.WaitUntil([] { return Vehicles::ActivePlayer() != nullptr; }));
  // The player waits beside the ring road, well off it.
  const CityMap& map = MapOf("City2");
  const MapRoad& ring = RoadOf(map, "ring_se");
  const auto [at, direction] = PoseOf(map, {"ring_se", true, 0, 0.3F});
  const Vec3 outside = Normalized(Cross(kUp, direction)) * (ring.Width(map.laneWidth) / 2 + 10);
  CarController& car = *Vehicles::ActivePlayer();
  car.object->SetPose(at + outside + kUp * 0.4F, LookRotation(direction));
  car.Body()->velocity = kZero;
  // Between junctions: on the ring road, and more than the highway's slowing-down stretch from each of its junctions.
  const auto betweenJunctions = [&map](Vec3 place) {
    const Vec2 at{place.x, place.z};
    const bool onRing = std::ranges::any_of(
        map.roads, [&](const MapRoad& road) { return road.kind == "highway" && road.DistanceTo(at) < 15; });
    return onRing && std::ranges::none_of(map.nodes, [&](const MapNode& node) {
             return map.IsCrossing(int(&node - map.nodes.data())) && glm::distance(node.at, at) < 120;
           });
  };
  int brakes = 0, fast = 0;
  std::string first;
  for (int sample = 0; sample < 120 * 10; ++sample) {
    player.Wait(0.1F);
    for (const NPCVehicleController* driver : FindAll<NPCVehicleController>()) {
      const WaypointNode* target = driver->currentTarget.Get();
      if (!target || !betweenJunctions(target->object->Position())) continue;
      fast += driver->carController->speed > 70;
      // Braking for a car ahead is the driver's care; braking for the road is a fault.
      const bool forTheRoad = driver->isSharpTurn || driver->carController->speed > target->speedLimit + 4;
      if (driver->brakeInput > 0 && forTheRoad && !driver->isWaiting) {
        if (first.empty())
          first = driver->object->name + " at " + std::to_string(driver->carController->speed) + " km/h";
        ++brakes;
      }
    }
  }
  EXPECT_EQ(brakes, 0) << first;
  EXPECT_GT(fast, 100) << "traffic did drive on the ring road at its speed";
}

}  // namespace
}  // namespace Tovra
