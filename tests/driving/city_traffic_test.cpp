#include <cstdlib>

#include "driving/traffic/traffic_light_controller.h"
#include "driving/traffic/traffic_manager.h"
#include "platform/core/random.h"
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

}  // namespace
}  // namespace Tovra
