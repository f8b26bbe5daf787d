/*
 * Reads the city map and the shared look from JSON and supplies the line geometry that roads and
 * blocks are built on. Loading goes from file to text to parser, with a Reader passed along that
 * keeps the first problem found. Malformed places, lists and references reject the whole file,
 * whereas numbers out of range are clamped and unreadable colours replaced or skipped. Nodes must
 * be read before roads, which refer to them by index. A file that is refused is removed from
 * storage, and the caller gets an empty result.
 */
#include "content/city/city_map.h"

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/storage/files.h"

namespace Tovra {
namespace {

constexpr float kFarthest = 5000;      // metres from the centre; beyond is a broken file
constexpr int kMostLanes = 6;          // each way
constexpr size_t kMostItems = 20000;   // of any one list, so that a broken file cannot make a city without end
constexpr float kMostLength = 100000;  // metres of roads, and of blocks' edges, that a city is built along
constexpr float kZebra = 4;            // metres of crossing beyond the kerb line

// Collects what is wrong while a file is read. Place and List note a problem but do not stop the
// reading by themselves, so each reading function has to check for it before it returns a result.
struct Reader {
  std::string problem;

  // Keeps the first reason, since later ones are often only its consequences. Returning false lets
  // a caller note the problem and leave in one statement.
  bool Fail(std::string reason) {
    if (problem.empty()) problem = std::move(reason);
    return false;
  }

  std::optional<Vec2> Place(const Json& value, std::string_view what) {
    if (!value.IsArray() || value.Items().size() != 2 || !value.At(0).IsNumber() || !value.At(1).IsNumber()) {
      Fail(std::string(what) + " is not a place [x, z]");
      return std::nullopt;
    }
    const Vec2 place{value.At(0).AsFloat(), value.At(1).AsFloat()};
    // The finite test is needed besides the distance test, because a comparison with NaN is false
    // and would let it pass.
    if (!std::isfinite(place.x) || !std::isfinite(place.y) || std::abs(place.x) > kFarthest ||
        std::abs(place.y) > kFarthest) {
      Fail(std::string(what) + " lies out of reach");
      return std::nullopt;
    }
    return place;
  }

  // A missing value quietly takes the fallback. A malformed one takes it too but leaves a problem
  // behind, which makes ReadCityMap refuse the file.
  Vec2 PlaceOr(const Json& value, std::string_view what, Vec2 fallback) {
    if (value.IsNull()) return fallback;
    return Place(value, what).value_or(fallback);
  }

  // A missing list counts as empty; one of the wrong type or size is also returned as empty, with
  // a problem noted. The result is a reference, which is why the empty list is static and why the
  // parsed document must stay alive while it is used.
  const Json::Array& List(const Json& map, std::string_view name) {
    static const Json::Array kNone;
    const Json& value = map[name];
    if (value.IsNull()) return kNone;
    if (!value.IsArray()) Fail(std::string(name) + " is not a list");
    if (value.IsArray() && value.Items().size() > kMostItems) Fail(std::string(name) + " has too many items");
    return value.IsArray() && value.Items().size() <= kMostItems ? value.Items() : kNone;
  }
};

// Has to run before std::clamp, which cannot put a NaN back into its range.
float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

Vec2 Perpendicular(Vec2 direction) { return {direction.y, -direction.x}; }  // to the right, seen from above

// Normalizing a vector of no length would give NaN, so anything shorter than about a millionth
// takes the fallback.
Vec2 UnitOr(Vec2 v, Vec2 fallback) { return glm::dot(v, v) > 1e-12F ? glm::normalize(v) : fallback; }

// Accepts exactly a hash and six hex digits in either case; anything else gives no colour, and the
// caller decides what to use instead.
std::optional<Color> ParseColor(const Json& value) {
  const std::string text = value.AsString();
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  uint32_t rgb = 0;
  for (const char digit : text.substr(1)) {
    // The cast matters because std::isdigit is undefined for the negative values that a plain char
    // can have.
    const int nibble = std::isdigit(uint8_t(digit))     ? digit - '0'
                       : (digit >= 'a' && digit <= 'f') ? digit - 'a' + 10
                       : (digit >= 'A' && digit <= 'F') ? digit - 'A' + 10
                                                        : -1;
    if (nibble < 0) return std::nullopt;
    // Each digit moves the earlier ones up by four bits: after C and 8 the value is 12 * 16 + 8 =
    // 200.
    rgb = rgb * 16 + uint32_t(nibble);
  }
  return Color::Hex(rgb);
}

bool ReadNodes(Reader& reader, const Json& map, CityMap& city) {
  for (const Json& item : reader.List(map, "nodes")) {
    MapNode node{.id = item["id"].AsString(), .signals = item["signals"].AsBool()};
    if (node.id.empty()) return reader.Fail("a node has no id");
    // Roads name their ends by id, so a repeated id would make them ambiguous.
    if (city.FindNode(node.id)) return reader.Fail("two nodes are called " + node.id);
    const std::optional<Vec2> at = reader.Place(item["at"], "node " + node.id);
    if (!at) return false;
    node.at = *at;
    city.nodes.push_back(std::move(node));
  }
  return true;
}

bool ReadRoads(Reader& reader, const Json& map, CityMap& city) {
  for (const Json& item : reader.List(map, "roads")) {
    MapRoad road{.id = item["id"].AsString(), .kind = item["kind"].AsString("street"), .name = item["name"].AsString()};
    const std::string what = "road " + road.id;
    const MapNode *from = city.FindNode(item["from"].AsString()), *to = city.FindNode(item["to"].AsString());
    if (!from || !to) return reader.Fail(what + " joins a node that is not there");
    // FindNode returns a pointer into the vector, so the distance from its start is the index.
    // Indices stay valid when the map is moved or copied, which pointers would not.
    road.from = int(from - city.nodes.data());
    road.to = int(to - city.nodes.data());
    const Json& lanes = item["lanes"];
    road.lanesForward = std::clamp(lanes.At(0).AsInt(1), 0, kMostLanes);
    // Without a list the road has one lane each way. A list with one number makes a one-way road:
    // [2] means two lanes forward and none back, [2, 1] two forward and one back.
    road.lanesBackward = std::clamp(lanes.At(1).AsInt(lanes.IsArray() ? 0 : 1), 0, kMostLanes);
    if (road.lanesForward + road.lanesBackward == 0) return reader.Fail(what + " has no lanes");
    road.median = std::clamp(Finite(item["median"].AsFloat(0), 0), 0.F, 30.F);
    road.speedLimit = std::clamp(Finite(item["speed"].AsFloat(50), 50), 10.F, 250.F);
    road.path.push_back(from->at);
    for (const Json& via : reader.List(item, "via")) {
      const std::optional<Vec2> place = reader.Place(via, what);
      if (!place) return false;
      // A place given twice would leave a piece without a direction.
      if (glm::distance(*place, road.path.back()) > 0.01F) road.path.push_back(*place);
    }
    // Drops a last via point that coincides with the end node, so that the path ends exactly on
    // the node without a piece of no length. The size test protects the starting point.
    if (road.path.size() > 1 && glm::distance(to->at, road.path.back()) <= 0.01F) road.path.pop_back();
    road.path.push_back(to->at);
    // A loop needs at least two points between its equal ends to enclose an area: start, two via
    // points and end make four.
    if (road.from == road.to && road.path.size() < 4) return reader.Fail(what + " is a loop without a shape");
    if (road.Length() < 1) return reader.Fail(what + " has no length");
    const int index = int(city.roads.size());
    city.nodes[road.from].roads.push_back(index);
    // A loop is entered once at its node, not twice.
    if (road.to != road.from) city.nodes[road.to].roads.push_back(index);
    city.roads.push_back(std::move(road));
  }
  if (city.roads.empty()) return reader.Fail("the map has no roads");
  float length = 0;
  for (const MapRoad& road : city.roads) length += road.Length();
  // The limit is on the sum over all roads, since many roads of modest length cost as much to
  // build as one very long one.
  if (length > kMostLength) return reader.Fail("its roads are too long");
  return true;
}

bool ReadPlaces(Reader& reader, const Json& map, CityMap& city) {
  for (const Json& item : reader.List(map, "blocks")) {
    MapBlock block{.style = item["style"].AsString("downtown")};
    const std::optional<Vec2> low = reader.Place(item["min"], "a block"), high = reader.Place(item["max"], "a block");
    if (!low || !high) return false;
    // The file may give any two opposite corners: (10, 40) and (30, 20) become min (10, 20) and
    // max (30, 40).
    block.min = glm::min(*low, *high);
    block.max = glm::max(*low, *high);
    block.lowestFloors = std::clamp(item["floors"].At(0).AsInt(2), 1, 60);
    // The highest count is never below the lowest, so the draw of floors has a valid range: [5, 2]
    // becomes 5 to 5.
    block.highestFloors = std::clamp(item["floors"].At(1).AsInt(block.lowestFloors), block.lowestFloors, 60);
    if (!item["clear"].IsNull()) {
      const std::optional<Vec2> clearAt = reader.Place(item["clear"]["at"], "a block's clearing");
      if (!clearAt) return false;
      block.clearAt = *clearAt;
      // A radius of 0 means no clearing, and that is also what a radius that is not finite turns
      // into.
      block.clearRadius = std::clamp(Finite(item["clear"]["radius"].AsFloat(), 0), 0.F, 500.F);
    }
    city.blocks.push_back(std::move(block));
  }
  float edges = 0;
  // Adds up perimeters, because buildings are set along the edges: a block of 100 by 60 m counts
  // 320 m.
  for (const MapBlock& block : city.blocks) edges += 2 * (block.max.x - block.min.x + block.max.y - block.min.y);
  if (edges > kMostLength) return reader.Fail("its blocks are too large");
  for (const Json& item : reader.List(map, "lots")) {
    const std::optional<Vec2> at = reader.Place(item["at"], "a lot"), size = reader.Place(item["size"], "a lot");
    if (!at || !size) return false;
    city.lots.push_back({item["kind"].AsString("parking"), *at, glm::abs(*size), Finite(item["heading"].AsFloat(), 0)});
  }
  for (const Json& item : reader.List(map, "parks")) {
    const std::optional<Vec2> low = reader.Place(item["min"], "a park"), high = reader.Place(item["max"], "a park");
    if (!low || !high) return false;
    // Parks are given by corners but stored by centre and size, like lots: (0, 0) to (40, 20)
    // becomes a place of (20, 10) with a size of 40 by 20.
    city.parks.push_back({"park", (*low + *high) / 2.F, glm::abs(*high - *low), 0});
  }
  for (const Json& item : reader.List(map, "landmarks")) {
    const std::optional<Vec2> at = reader.Place(item["at"], "a landmark");
    if (!at) return false;
    city.landmarks.push_back(
        {item["kind"].AsString("tower"), *at, std::clamp(Finite(item["height"].AsFloat(30), 30), 5.F, 300.F)});
  }
  for (const Json& item : reader.List(map, "trees")) {
    // A tree is just its place, without an object round it.
    const std::optional<Vec2> at = reader.Place(item, "a tree");
    if (!at) return false;
    city.trees.push_back(*at);
  }
  for (const Json& item : reader.List(map, "zones")) {
    const std::optional<Vec2> at = reader.Place(item["at"], "a zone");
    if (!at) return false;
    city.zones.push_back({item["id"].AsString(), *at, std::clamp(Finite(item["radius"].AsFloat(8), 8), 1.F, 200.F)});
  }
  for (const Json& item : reader.List(map, "signs")) {
    const std::optional<Vec2> at = reader.Place(item["at"], "a sign");
    if (!at) return false;
    city.signs.push_back({*at, Finite(item["heading"].AsFloat(), 0), item["text"].AsString(), item["back"].AsString(),
                          std::clamp(Finite(item["width"].AsFloat(20), 20), 4.F, 60.F)});
  }
  // Catches problems that did not end a loop, such as a list of the wrong type, including those
  // noted earlier while nodes and via points were read.
  return reader.problem.empty();
}

// The shared way out for both file kinds; a caller that does not want the reason may pass null.
template <class T>
std::optional<T> Rejected(const Reader& reader, std::string* error) {
  if (error) *error = reader.problem;
  return std::nullopt;
}

}  // namespace

float MapRoad::Length() const {
  float length = 0;
  for (size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
  return length;
}

// Takes the nearest point of each piece and keeps the smallest distance. A path with fewer than
// two points yields the huge starting value.
float MapRoad::DistanceTo(Vec2 point) const {
  float nearest = 1e9F;
  for (size_t i = 1; i < path.size(); ++i) {
    const Vec2 piece = path[i] - path[i - 1];
    // Clamping keeps the nearest point on the piece: for (0, 0) to (10, 0) and the point (13, 4),
    // 1.3 becomes 1 and the distance is 5. The lower bound avoids a division by zero on a piece
    // without length.
    const float along = Clamp01(glm::dot(point - path[i - 1], piece) / std::max(glm::dot(piece, piece), 1e-6F));
    nearest = std::min(nearest, glm::distance(point, path[i - 1] + piece * along));
  }
  return nearest;
}

// The pointer is good only until nodes grows or the map goes away; null means that no node has
// this id.
const MapNode* CityMap::FindNode(std::string_view id) const {
  for (const MapNode& node : nodes) {
    if (node.id == id) return &node;
  }
  return nullptr;
}

// How far from the node lanes stop. At a crossing whose widest road is 14 m, that is 7 + 4 = 11 m
// with signals and 8.5 m without; at other nodes lanes run right up to it.
float CityMap::JunctionRadius(int node) const {
  if (!IsCrossing(node)) return 0;
  float widest = 0;
  for (const int road : nodes[node].roads) widest = std::max(widest, roads[road].Width(laneWidth));
  return widest / 2 + (nodes[node].signals ? kZebra : 1.5F);
}

// Gives the middle of one lane in its direction of travel. The result is empty when the lane does
// not exist or when the junctions at both ends leave nothing of the road.
std::vector<Vec2> CityMap::LaneLine(const MapRoad& road, bool forward, int lane) const {
  const int count = forward ? road.lanesForward : road.lanesBackward;
  if (lane < 0 || lane >= count) return {};
  // On a two-way road lane 0 lies next to the median: with a median of 2 m and lanes of 3.5 m its
  // middle is 1 + 1.75 = 2.75 m out. A one-way road centres its lanes on the path, so two lanes
  // lie at -1.75 and 1.75 m.
  const float first = road.IsOneWay() ? -float(count) * laneWidth / 2 : road.median / 2;
  const float right = first + (float(lane) + 0.5F) * laneWidth;
  std::vector<Vec2> line = OffsetLine(road.path, forward ? right : -right);
  // Backward lanes are offset to the path's left and then reversed, which puts them on the right
  // of their own direction. From here on the line starts at the road's far node, so the two radii
  // below swap as well.
  if (!forward) std::ranges::reverse(line);
  const float atStart = JunctionRadius(forward ? road.from : road.to);
  const float atEnd = JunctionRadius(forward ? road.to : road.from);
  return TrimLine(line, atStart, atEnd);
}

const BuildingStyle& SharedLook::Style(const std::string& name) const {
  // Static, because the function returns a reference that has to outlive the call.
  static const BuildingStyle kPlain{.walls = {Color::Hex(0xC9B79C)}};
  const auto found = styles.find(name);
  return found == styles.end() ? kPlain : found->second;
}

Color SharedLook::Paint(const std::string& name, Color fallback) const {
  const auto found = palette.find(name);
  return found == palette.end() ? fallback : found->second;
}

// Moves each point sideways, to the right for positive values, so that the pieces stay parallel to
// the old ones. The number of points does not change, and a closed line stays closed, which the
// block code relies on when it drops the last point.
std::vector<Vec2> OffsetLine(const std::vector<Vec2>& line, float right) {
  std::vector<Vec2> moved;
  const bool closed = line.size() > 2 && glm::distance(line.front(), line.back()) < 1e-3F;
  for (size_t i = 0; i < line.size(); ++i) {
    Vec2 before = i > 0 ? line[i] - line[i - 1] : Vec2(0),
         after = i + 1 < line.size() ? line[i + 1] - line[i] : Vec2(0);
    // The first and last points of a closed line are the same corner, so each borrows the missing
    // direction from the other end. Both then move alike.
    if (closed && i == 0) before = line[0] - line[line.size() - 2];
    if (closed && i + 1 == line.size()) after = line[1] - line[0];
    // An end point has only one neighbouring piece and uses its direction for both. A line without
    // any direction falls back to a fixed one.
    const Vec2 in = UnitOr(before, UnitOr(after, {0, 1})), out = UnitOr(after, in);
    // At a full turn back the two sides cancel out, and the incoming piece's side is used instead
    // of a vector of no length.
    const Vec2 side = UnitOr(Perpendicular(in) + Perpendicular(out), Perpendicular(in));
    // A corner keeps the width when the offset is lengthened by the half-angle; very sharp ones are capped.
    const float keep = std::max(glm::dot(side, Perpendicular(in)), 0.35F);
    // At a right angle keep is about 0.707, so an offset of 4 m moves the corner 5.66 m
    // diagonally, which is 4 m from both edges. The cap limits the move to about 2.9 times the
    // offset.
    moved.push_back(line[i] + side * (right / keep));
  }
  return moved;
}

// Cuts the given metres off both ends, measured along the line. If less than about a centimetre
// would remain, the result is empty, and callers must be ready for that.
std::vector<Vec2> TrimLine(const std::vector<Vec2>& line, float start, float end) {
  float length = 0;
  for (size_t i = 1; i < line.size(); ++i) length += glm::distance(line[i - 1], line[i]);
  if (line.size() < 2 || start + end >= length - 0.01F) return {};
  const auto pointAt = [&](float along) {
    for (size_t i = 1; i < line.size(); ++i) {
      const float piece = glm::distance(line[i - 1], line[i]);
      // Besides the point, this returns the index of the vertex that ends its piece. The last
      // piece is taken even if rounding leaves along slightly too long for it.
      if (along <= piece || i + 1 == line.size())
        return std::pair(line[i - 1] + (line[i] - line[i - 1]) * (along / std::max(piece, 1e-6F)), i);
      along -= piece;
    }
    return std::pair(line.back(), line.size() - 1);
  };
  const auto [first, afterFirst] = pointAt(start);
  const auto [last, afterLast] = pointAt(length - end);
  std::vector<Vec2> trimmed{first};
  // Copies the vertices between the two cuts. On (0, 0), (10, 0), (20, 0) with 3 and 4 m cut off,
  // the indices are 1 and 2, so (10, 0) is kept between (3, 0) and (16, 0). Cuts on the same piece
  // have none between them.
  for (size_t i = afterFirst; i < afterLast; ++i) trimmed.push_back(line[i]);
  trimmed.push_back(last);
  return trimmed;
}

std::optional<CityMap> ReadCityMap(std::string_view text, std::string* error) {
  Reader reader;
  const std::optional<Json> parsed = Json::Parse(text);
  if (!parsed || !parsed->IsObject()) {
    reader.Fail("it is not a JSON object");
    return Rejected<CityMap>(reader, error);
  }
  const Json& map = *parsed;
  CityMap city{.name = map["name"].AsString()};
  city.size = glm::abs(reader.PlaceOr(map["size"], "the size", city.size));
  city.laneWidth = std::clamp(Finite(map["laneWidth"].AsFloat(3.5F), 3.5F), 2.F, 6.F);
  city.ground = map["ground"].AsString(city.ground);
  city.spawnAt = reader.PlaceOr(map["spawn"]["at"], "the spawn", kZero);
  city.spawnHeading = Finite(map["spawn"]["heading"].AsFloat(), 0);
  if (city.size.x < 20 || city.size.y < 20) reader.Fail("the map is too small");
  // The first test is needed because the header fields above only note their problems. The order
  // of the calls is fixed: roads look up nodes.
  if (!reader.problem.empty() || !ReadNodes(reader, map, city) || !ReadRoads(reader, map, city) ||
      !ReadPlaces(reader, map, city)) {
    return Rejected<CityMap>(reader, error);
  }
  return city;
}

// More lenient than the map: a bad colour does not reject the file, while a missing styles object
// or a broken list does.
std::optional<SharedLook> ReadSharedLook(std::string_view text, std::string* error) {
  Reader reader;
  const std::optional<Json> parsed = Json::Parse(text);
  if (!parsed || !parsed->IsObject() || !(*parsed)["styles"].IsObject()) {
    reader.Fail(parsed && parsed->IsObject() ? "it has no building styles" : "it is not a JSON object");
    return Rejected<SharedLook>(reader, error);
  }
  SharedLook look;
  for (const auto& [name, item] : (*parsed)["styles"].Fields()) {
    BuildingStyle style;
    for (const Json& wall : reader.List(item, "walls")) {
      if (const std::optional<Color> color = ParseColor(wall)) style.walls.push_back(*color);
    }
    // Buildings pick a random wall colour, so the list must not stay empty.
    if (style.walls.empty()) style.walls.push_back(Color::Hex(0xC9B79C));
    // A missing or unreadable colour keeps the default that BuildingStyle starts with.
    style.trim = ParseColor(item["trim"]).value_or(style.trim);
    style.glass = ParseColor(item["glass"]).value_or(style.glass);
    style.litGlass = ParseColor(item["litGlass"]).value_or(style.litGlass);
    style.roof = ParseColor(item["roof"]).value_or(style.roof);
    style.floorHeight = std::clamp(Finite(item["floorHeight"].AsFloat(3.2F), 3.2F), 2.4F, 6.F);
    style.depth = std::clamp(Finite(item["depth"].AsFloat(14), 14), 4.F, 60.F);
    style.shops = item["shops"].AsBool();
    style.pitchedRoof = item["pitchedRoof"].AsBool();
    style.curtainWall = item["curtainWall"].AsBool();
    look.styles[name] = std::move(style);
  }
  for (const Json& sign : reader.List(*parsed, "signs")) {
    if (!sign.AsString().empty()) look.signs.push_back(sign.AsString());
  }
  for (const auto& [name, value] : (*parsed)["palette"].IsObject() ? (*parsed)["palette"].Fields() : Json::Members()) {
    if (const std::optional<Color> color = ParseColor(value)) look.palette[name] = *color;
  }
  // Checked once at the end, since a broken list of walls or signs was merely treated as empty
  // above.
  if (!reader.problem.empty()) return Rejected<SharedLook>(reader, error);
  return look;
}

namespace {

// Finds, reads and parses a data file for either type, with the parser passed in as a function.
template <class T>
std::optional<T> Load(const std::string& fileName, std::optional<T> (*read)(std::string_view, std::string*)) {
  const std::string path = Files::DataPath(fileName);
  const std::optional<std::string> text = Files::Read(path);
  // Stands if there is no text to parse; otherwise a failing parser overwrites it with its own
  // reason.
  std::string problem = "it is missing";
  if (text) {
    if (std::optional<T> read_ = read(*text, &problem)) return read_;
  }
  Log::Error("[CityMap] The data file " + fileName + " cannot be read (" + problem +
             "); it is deleted and will be fetched again.");
  // Removing the file keeps a broken copy from being read again on the next load.
  Files::Remove(path);
  return std::nullopt;
}

}  // namespace

std::optional<CityMap> LoadCityMap(const std::string& fileName) { return Load<CityMap>(fileName, ReadCityMap); }

std::optional<SharedLook> LoadSharedLook(const std::string& fileName) {
  return Load<SharedLook>(fileName, ReadSharedLook);
}

}  // namespace Tovra
