// The downloaded city maps, read into the form that the city builder and the traffic's lane graph both use.
//
// A map is a JSON object. Places are [x, z] in metres about the map's centre, headings are degrees (0 looks along
// +Z, positive turns right), and traffic keeps right.
//
//   "name"        the scene it belongs to
//   "size"        [width, depth]: the map spans ±size/2; a wall stands on its edge
//   "laneWidth"   metres, 3.5 unless set
//   "ground"      the palette's name for the land inside the walls
//   "spawn"       {"at", "heading"}: where the player's car starts
//   "nodes"       [{"id", "at", "signals"}]: crossings, bends and road ends; "signals" puts traffic lights and
//                 zebra crossings on a crossing
//   "roads"       [{"id", "from", "to", "via", "lanes", "median", "kind", "speed", "name"}]: a centre line from one
//                 node through the "via" places to another. "lanes" is [forward, backward]: forward lanes run from
//                 "from" to "to" on the right of the centre line, backward lanes the other way on its left; a
//                 one-way road has [n, 0] and its lanes are centred on the line. "median" is the width between
//                 the two directions, "kind" one of avenue, street, highway, ramp, "speed" the limit in km/h
//   "blocks"      [{"min", "max", "style", "floors", "clear"}]: land between roads, lined with buildings of that
//                 style and of [low, high] floors; "clear" {"at", "radius"} cuts off a corner that would reach
//                 into that circle, as round a square
//   "lots"        [{"at", "size", "heading", "kind"}]: paved open ground ("drift", "yard", "parking")
//   "parks"       [{"min", "max"}]: grass with trees
//   "landmarks"   [{"kind", "at", "height"}]: "dome" or "tower", to steer by
//   "trees"       [[x, z], ...]
//   "zones"       [{"id", "at", "radius"}]: named places for missions and challenges
//   "signs"       [{"at", "heading", "text", "back", "width"}]: direction signs on a gantry across the road:
//                 "text" faces the traffic that drives along the heading, "back" the traffic the other way
//
// The shared file holds what both maps draw with: "styles" by name, the shops' "signs" and the "palette".
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace Tovra {

struct MapNode {
  std::string id;
  Vec2 at{0};
  bool signals = false;
  std::vector<int> roads;  // that start or end here
};

struct MapRoad {
  std::string id, kind = "street", name;
  int from = -1, to = -1;  // nodes
  std::vector<Vec2> path;  // from the first node through "via" to the second
  int lanesForward = 1, lanesBackward = 1;
  float median = 0;       // metres
  float speedLimit = 50;  // km/h

  bool IsOneWay() const { return lanesBackward == 0 || lanesForward == 0; }
  float Width(float laneWidth) const { return float(lanesForward + lanesBackward) * laneWidth + median; }
  float Length() const;
  // From the point to the nearest place on the road's middle line.
  float DistanceTo(Vec2 point) const;
};

struct MapArea {
  std::string kind;
  Vec2 at{0}, size{0};  // centre; width and depth before the heading turns it
  float heading = 0;
};

struct MapBlock {
  Vec2 min{0}, max{0};
  std::string style;
  int lowestFloors = 2, highestFloors = 5;
  Vec2 clearAt{0};
  float clearRadius = 0;
};

struct MapLandmark {
  std::string kind;
  Vec2 at{0};
  float height = 30;
};

struct MapZone {
  std::string id;
  Vec2 at{0};
  float radius = 8;
};

struct MapSign {
  Vec2 at{0};
  float heading = 0;
  std::string text, back;
  float width = 20;  // metres between the gantry's legs
};

struct CityMap {
  std::string name;
  Vec2 size{400};
  float laneWidth = 3.5F;
  std::string ground = "ground";
  Vec2 spawnAt{0};
  float spawnHeading = 0;
  std::vector<MapNode> nodes;
  std::vector<MapRoad> roads;
  std::vector<MapBlock> blocks;
  std::vector<MapArea> lots, parks;
  std::vector<MapLandmark> landmarks;
  std::vector<Vec2> trees;
  std::vector<MapZone> zones;
  std::vector<MapSign> signs;

  // Null when no node has that id.
  const MapNode* FindNode(std::string_view id) const;
  // The centre line of one lane in its own direction of travel, from the junction it leaves to the one it reaches,
  // each end cut back by that junction's radius. Lane 0 is the leftmost of its direction.
  std::vector<Vec2> LaneLine(const MapRoad& road, bool forward, int lane) const;
  // How far from a node's centre its roads' lanes and lines stop, to leave the crossing and its zebras clear.
  // 0 at a bend between two roads or at a road's end.
  float JunctionRadius(int node) const;
  bool IsCrossing(int node) const { return nodes[node].roads.size() >= 3; }
};

struct BuildingStyle {
  std::vector<Color> walls;
  Color trim = Color::Hex(0xD8D0C0), glass = Color::Hex(0x3A4658), litGlass = Color::Hex(0xFFD890);
  Color roof = Color::Hex(0x8A8278);
  float floorHeight = 3.2F;  // metres
  float depth = 14;          // of a building, back from the pavement
  bool shops = false;        // a shopfront and a sign at street level
  bool pitchedRoof = false;
  bool curtainWall = false;  // glass from floor to floor, with a sheen
};

struct SharedLook {
  std::map<std::string, BuildingStyle> styles;
  std::vector<std::string> signs;
  std::map<std::string, Color> palette;

  // The named style, or a plain one.
  const BuildingStyle& Style(const std::string& name) const;
  Color Paint(const std::string& name, Color fallback) const;
};

// Moves a line sideways, to its right by `right` metres (left when negative), keeping the width at its corners.
std::vector<Vec2> OffsetLine(const std::vector<Vec2>& line, float right);
// Cuts `start` metres off a line's beginning and `end` off its end; empty when nothing is left.
std::vector<Vec2> TrimLine(const std::vector<Vec2>& line, float start, float end);

// Nothing, with the reason in `error`, when the text is not a map that a city can be built from.
std::optional<CityMap> ReadCityMap(std::string_view text, std::string* error = nullptr);
std::optional<SharedLook> ReadSharedLook(std::string_view text, std::string* error = nullptr);

// Reads a downloaded data file. One that cannot be read is deleted, with a log line, so that start-up fetches it
// again.
std::optional<CityMap> LoadCityMap(const std::string& fileName);
std::optional<SharedLook> LoadSharedLook(const std::string& fileName);

}  // namespace Tovra
