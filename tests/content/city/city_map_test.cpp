/*
 * Checks the reading of city maps and the lane lines worked out from them. A small map written out
 * in the test has lanes whose points can be computed by hand, and broken documents must be refused
 * with a telling error. The shipped maps are searched for places that traffic could not reach. The
 * last test loads from a data folder, where a file that cannot be read is deleted and logged.
 */
#include "content/city/city_map.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/core/log.h"
#include "platform/core/per_game.h"
#include "support/temp_folder.h"

namespace Tovra {
namespace {

// A crossing of a two-way avenue and a one-way street, and a road with a bend in it.
constexpr std::string_view kSmallMap = R"({
  "name": "Test", "size": [400, 400], "laneWidth": 3.5,
  "nodes": [
    {"id": "w", "at": [-100, 0]}, {"id": "x", "at": [0, 0], "signals": true}, {"id": "e", "at": [100, 0]},
    {"id": "s", "at": [0, -100]}, {"id": "bend", "at": [150, 50]}
  ],
  "roads": [
    {"id": "a", "from": "w", "to": "x", "lanes": [2, 2], "median": 1},
    {"id": "b", "from": "x", "to": "e", "lanes": [2, 2], "median": 1},
    {"id": "c", "from": "s", "to": "x", "lanes": [2, 0]},
    {"id": "d", "from": "e", "to": "bend", "via": [[100, 50]], "lanes": [1, 1]}
  ]
})";

// An ASSERT cannot be used in a function that returns a value, so a failed read is reported and an
// empty map handed back.
CityMap Small() {
  std::string error;
  std::optional<CityMap> map = ReadCityMap(kSmallMap, &error);
  EXPECT_TRUE(map) << error;
  return map.value_or(CityMap());
}

// The id must be in the map, since the result of the search is dereferenced unchecked. The
// reference points into `map`, which has to outlive it.
const MapRoad& Road(const CityMap& map, std::string_view id) { return *std::ranges::find(map.roads, id, &MapRoad::id); }

TEST(CityMap, LanesKeepRightAndStopShortOfTheCrossing) {
  const CityMap map = Small();
  // JunctionRadius takes an index, which is the distance of the found node from the start of the
  // list.
  const float radius = map.JunctionRadius(int(map.FindNode("x") - map.nodes.data()));
  EXPECT_FLOAT_EQ(radius, (4 * 3.5F + 1) / 2 + 4);  // half the avenue, and a zebra
  // `first` and `last` follow the direction of travel, so a backward lane begins at the crossing.
  // The second coordinate is the world's Z.
  struct Case {
    std::string_view road;
    bool forward;
    int lane;
    Vec2 first, last;
  };
  // On the avenue a lane's middle lies half the median and half a lane from the centre line, 0.5 +
  // 1.75 = 2.25, and the next one 3.5 further out, 5.75. Only the end at "x" is trimmed, to the
  // radius of 11.5; the far end stays at -100.
  const Case cases[] = {
      // Eastward along "a", the right is -Z; lane 0 is the one beside the median.
      {"a", true, 0, {-100, -2.25F}, {-radius, -2.25F}},
      {"a", true, 1, {-100, -5.75F}, {-radius, -5.75F}},
      // Westward lanes lie on the other side and run the other way.
      {"a", false, 0, {-radius, 2.25F}, {-100, 2.25F}},
      // A one-way street's lanes are centred on its line; its right is +X when it runs north.
      {"c", true, 0, {-1.75F, -100}, {-1.75F, -radius}},
      {"c", true, 1, {1.75F, -100}, {1.75F, -radius}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.road) + (test.forward ? " forward " : " backward ") + std::to_string(test.lane));
    const std::vector<Vec2> line = map.LaneLine(Road(map, test.road), test.forward, test.lane);
    ASSERT_GE(line.size(), 2U);
    EXPECT_NEAR(line.front().x, test.first.x, 1e-3);
    EXPECT_NEAR(line.front().y, test.first.y, 1e-3);
    EXPECT_NEAR(line.back().x, test.last.x, 1e-3);
    EXPECT_NEAR(line.back().y, test.last.y, 1e-3);
  }
  // A lane that does not exist gives an empty line: "c" has none backward, and "a" has only lanes
  // 0 and 1 forward.
  EXPECT_TRUE(map.LaneLine(Road(map, "c"), false, 0).empty());
  EXPECT_TRUE(map.LaneLine(Road(map, "a"), true, 2).empty());
}

TEST(CityMap, ABendKeepsTheLaneWidthAndIsNotCut) {
  const CityMap map = Small();
  const std::vector<Vec2> line = map.LaneLine(Road(map, "d"), true, 0);
  // The start, one corner and the end: the bend must neither lose its corner nor gain points.
  ASSERT_EQ(line.size(), 3U);
  // Northward, then eastward: the right-hand lane cuts the corner on the inside, 1.75 m from both legs.
  EXPECT_NEAR(line[1].x, 101.75F, 1e-3);
  EXPECT_NEAR(line[1].y, 48.25F, 1e-3);
  // Neither end is a crossing, so nothing is trimmed.
  EXPECT_NEAR(line.front().x, 101.75F, 1e-3);
  EXPECT_NEAR(line.front().y, 0, 1e-3);
  EXPECT_NEAR(line.back().x, 150, 1e-3);
  EXPECT_NEAR(line.back().y, 48.25F, 1e-3);
}

TEST(CityMap, RefusesWhatNoCityCanBeBuiltFrom) {
  const std::string node = R"({"id": "a", "at": [0, 0]}, {"id": "b", "at": [50, 0]})";
  // Each document comes with a piece of the message it must give. Those with a bad node have no
  // roads either, yet it is the node that must be named.
  const std::pair<std::string, std::string> cases[] = {
      {"", "JSON"},
      {"[1, 2]", "JSON"},
      {R"({"size": [400, 400], "nodes": [)" + node + "]}", "no roads"},
      {R"({"nodes": [)" + node + R"(], "roads": [{"id": "r", "from": "a", "to": "c"}]})", "not there"},
      {R"({"nodes": [)" + node + R"(, {"id": "a", "at": [9, 9]}]})", "two nodes"},
      {R"({"nodes": [{"id": "a", "at": [0, 1e30]}]})", "out of reach"},
      {R"({"nodes": [{"id": "a", "at": "here"}]})", "not a place"},
      {R"({"nodes": [)" + node + R"(], "roads": [{"id": "r", "from": "a", "to": "b", "lanes": [0, 0]}]})", "no lanes"},
      {R"({"nodes": [)" + node + R"(], "roads": [{"id": "r", "from": "a", "to": "b"}], "trees": [[1]]})", "tree"},
      {R"({"size": [5, 5], "nodes": [)" + node + R"(], "roads": [{"id": "r", "from": "a", "to": "b"}]})", "small"},
  };
  for (const auto& [text, reason] : cases) {
    std::string error;
    EXPECT_FALSE(ReadCityMap(text, &error)) << text;
    EXPECT_NE(error.find(reason), std::string::npos) << text << " gave: " << error;
  }
  // The styles must be present, though they may be empty, as the last test shows.
  EXPECT_FALSE(ReadSharedLook(R"({"signs": []})"));
}

// Every lane of a shipped map leads somewhere, and every district can be reached from the spawn.
void ExpectDrivable(const std::string& fileName) {
  SCOPED_TRACE(fileName);
  const std::optional<std::string> text = Files::Read(Files::ProgramPath("assets/maps/") + fileName);
  ASSERT_TRUE(text);
  std::string error;
  const std::optional<CityMap> map = ReadCityMap(*text, &error);
  ASSERT_TRUE(map) << error;
  // Nodes reached by driving with the traffic.
  std::vector<bool> reached(map->nodes.size(), false);
  // The search starts at the node closest to the spawn point, which need not lie on a node itself.
  int nearest = 0;
  for (size_t i = 0; i < map->nodes.size(); ++i) {
    if (glm::distance(map->nodes[i].at, map->spawnAt) < glm::distance(map->nodes[nearest].at, map->spawnAt))
      nearest = int(i);
  }
  // A breadth-first search over the nodes.
  std::deque<int> open{nearest};
  reached[nearest] = true;
  while (!open.empty()) {
    const int node = open.front();
    open.pop_front();
    for (const int index : map->nodes[node].roads) {
      const MapRoad& road = map->roads[index];
      // Each road is tried from both ends, and only the direction that leaves this node and has
      // lanes counts. In the small map "c" leads from "s" to "x" but never back.
      for (const auto& [from, to, lanes] :
           {std::tuple(road.from, road.to, road.lanesForward), std::tuple(road.to, road.from, road.lanesBackward)}) {
        if (from == node && lanes > 0 && !reached[to]) {
          // Marked when queued, not when visited, so each node enters the queue once and the
          // search ends on maps with loops.
          reached[to] = true;
          open.push_back(to);
        }
      }
    }
  }
  for (size_t i = 0; i < map->nodes.size(); ++i) EXPECT_TRUE(reached[i]) << map->nodes[i].id << " cannot be reached";
  for (const MapRoad& road : map->roads) {
    // Trimming at the crossings must leave at least a start and an end, even on a short road.
    for (int lane = 0; lane < road.lanesForward; ++lane)
      EXPECT_GE(map->LaneLine(road, true, lane).size(), 2U) << road.id;
    for (int lane = 0; lane < road.lanesBackward; ++lane)
      EXPECT_GE(map->LaneLine(road, false, lane).size(), 2U) << road.id;
    // The map is centred on zero, so each side lies half the size away. With a size of 400, a road
    // 15 wide must keep its path less than 192.5 from the middle on both axes.
    for (const Vec2 point : road.path) {
      EXPECT_LT(std::abs(point.x) + road.Width(map->laneWidth) / 2, map->size.x / 2) << road.id << " leaves the map";
      EXPECT_LT(std::abs(point.y) + road.Width(map->laneWidth) / 2, map->size.y / 2) << road.id << " leaves the map";
    }
  }
}

// A failed ASSERT leaves only ExpectDrivable, so the second map is still checked when the first
// fails.
TEST(CityMap, TheShippedMapsAreDrivableEverywhere) {
  ExpectDrivable("city.json");
  ExpectDrivable("city2.json");
  const std::optional<std::string> shared = Files::Read(Files::ProgramPath("assets/maps/shared.json"));
  ASSERT_TRUE(shared);
  const std::optional<SharedLook> look = ReadSharedLook(*shared);
  ASSERT_TRUE(look);
  EXPECT_TRUE(look->styles.contains("downtown"));
  EXPECT_TRUE(look->styles.contains("houses"));
}

TEST(CityMap, AnUnreadableDataFileIsDeletedWithALogLine) {
  const TempFolder folder;
  Files::SetDataFolder(folder.path);
  std::vector<std::string> lines;
  Log::SetSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
  // The map breaks off in the middle of its list, while the shared look is complete, so only the
  // first may be deleted.
  ASSERT_TRUE(Files::Write(folder / "city_bundle", R"({"roads": [)"));
  ASSERT_TRUE(Files::Write(folder / "shared_assets_bundle", R"({"styles": {}})"));

  EXPECT_FALSE(LoadCityMap("city_bundle"));
  EXPECT_FALSE(Files::Exists(folder / "city_bundle"));
  EXPECT_TRUE(LoadSharedLook("shared_assets_bundle"));
  EXPECT_TRUE(Files::Exists(folder / "shared_assets_bundle"));
  // Exactly one line: loading the good file must log nothing.
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_NE(lines[0].find("city_bundle cannot be read"), std::string::npos) << lines[0];
  // The sink writes into `lines`, which ends with this test, so it is taken out first.
  Log::SetSink({});
  EndGameState();
}

}  // namespace
}  // namespace Tovra
