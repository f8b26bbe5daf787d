#include "content/city/lane_graph.h"

#include "platform/physics/collider.h"
#include "support/player.h"

namespace Tovra {
namespace {

// A signalled crossing of two two-way roads, a dead end to the north and a bend in the east road.
constexpr std::string_view kMap = R"({
  "name": "Test", "size": [600, 600],
  "nodes": [
    {"id": "w", "at": [-150, 0]}, {"id": "x", "at": [0, 0], "signals": true}, {"id": "e", "at": [150, 0]},
    {"id": "s", "at": [0, -150]}, {"id": "n", "at": [0, 150]}, {"id": "corner", "at": [150, 150]}
  ],
  "roads": [
    {"id": "we", "from": "w", "to": "x", "lanes": [1, 1]},
    {"id": "xe", "from": "x", "to": "e", "lanes": [1, 1]},
    {"id": "sx", "from": "s", "to": "x", "lanes": [2, 2]},
    {"id": "xn", "from": "x", "to": "n", "lanes": [2, 2]},
    {"id": "ec", "from": "e", "to": "corner", "lanes": [1, 1]},
    {"id": "cw", "from": "corner", "to": "w", "via": [[-150, 150]], "lanes": [1, 1]},
    {"id": "ws", "from": "w", "to": "s", "via": [[-150, -150]], "lanes": [1, 1]},
    {"id": "se", "from": "s", "to": "e", "via": [[150, -150]], "lanes": [1, 1]}
  ]
})";

class LaneGraphTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    const std::optional<CityMap> read = ReadCityMap(kMap, &error);
    ASSERT_TRUE(read) << error;
    map = *read;
    player.Stage([&] { graph = BuildLaneGraph(map, NewObject("Traffic")); });
  }

  Player player;
  CityMap map;
  LaneGraph graph;
};

TEST_F(LaneGraphTest, EveryLaneKeepsRightAndLeadsOnExceptAtADeadEnd) {
  ASSERT_GT(graph.nodes.size(), 40U);
  int deadEnds = 0, onStraights = 0;
  for (const WaypointNode* node : graph.nodes) {
    const Vec3 at = node->object->Position();
    if (node->nextNodes.empty()) {
      ++deadEnds;
      EXPECT_GT(at.z, 140) << "only the road to the north ends";
      continue;
    }
    for (const WaypointNode* next : node->nextNodes) {
      const Vec3 step = next->object->Position() - at;
      // On a straight road running north or south, the lane lies right of the centre line (x = 0).
      if (std::abs(at.x) < 12 && std::abs(step.x) < 0.01F && std::abs(at.z) > 20 && std::abs(at.z) < 130) {
        EXPECT_GT(at.x * step.z, 0) << at.x << ", " << at.z;
        ++onStraights;
      }
      if (!node->isIntersection()) {
        EXPECT_LT(Length(step), 20.1F) << "nodes stand at most 20 m apart along a lane";
      }
    }
  }
  EXPECT_GT(onStraights, 20);
  EXPECT_EQ(deadEnds, 2);  // both northbound lanes of the road to the north
}

TEST_F(LaneGraphTest, AFourWaySignalHoldsEachApproachInAZoneThatEndsAtItsStopLine) {
  ASSERT_EQ(graph.lights.size(), 4U);
  std::map<float, int> phases;
  for (const TrafficLightController* light : graph.lights) {
    ++phases[light->startOffset];
    const WaypointNode& stop = *light->controlledNodes.front();
    EXPECT_EQ(stop.roadType, WaypointNode::RoadType::Intersection4);
    EXPECT_EQ(stop.speedLimit, 20);
    const Collider& zone = *light->object->Get<Collider>();
    ASSERT_TRUE(zone.isTrigger);
    // The light faces the traffic that comes to it; the zone lies behind the stop line, on the road.
    const Vec3 far = light->object->ToWorld(zone.center + Vec3{0, 0, zone.size.z / 2});
    const Vec3 near = light->object->ToWorld(zone.center - Vec3{0, 0, zone.size.z / 2});
    const float radius = map.JunctionRadius(1);
    EXPECT_NEAR(Length(Horizontal(far)), Length(Horizontal(stop.object->Position())) + zone.size.z, 2);
    EXPECT_NEAR(Length(Horizontal(near)), radius, 2.5F);
  }
  // Opposite approaches share a phase; the crossing ones wait for it.
  EXPECT_EQ(phases.size(), 2U);
  EXPECT_EQ(phases.begin()->second, 2);
}

TEST_F(LaneGraphTest, BendsAndCrossingsAreCrossedOnCurvesAndLanesKeepTheirRoadsSpeed) {
  int nearCorner = 0, slowNearCorner = 0, street = 0;
  for (const WaypointNode* node : graph.nodes) {
    if (Distance(node->object->Position(), {150, 0, 150}) < 12) {
      ++nearCorner;
      slowNearCorner += node->speedLimit == 25;
    }
    // A spawn point would hold traffic to its own speed; the spawner uses every node instead.
    EXPECT_FALSE(node->isSpawnNode());
    if (!node->isIntersection()) {
      EXPECT_EQ(node->roadType, WaypointNode::RoadType::Street);
      EXPECT_EQ(node->speedLimit, 40);
      ++street;
    }
  }
  // Each direction's lane stops short of the corner at (150, 150) and takes three nodes round it.
  EXPECT_EQ(nearCorner, 2 * (2 + 3));
  // The right-angled bend is taken slowly, from the lane's last node before it to the end of the curve.
  EXPECT_EQ(slowNearCorner, 2 * (1 + 3));
  EXPECT_GT(street, 40);
}

}  // namespace
}  // namespace Tovra
