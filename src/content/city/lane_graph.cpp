#include "content/city/lane_graph.h"

#include <map>

#include "platform/physics/collider.h"
#include "platform/render/mesh_builder.h"

namespace Tovra {
namespace {

using RoadType = WaypointNode::RoadType;

constexpr float kNodeSpacing = 20;  // m along a lane
constexpr float kBendCut = 9;       // m of each lane left for the curve at a bend
constexpr float kSharpBend = 0.7F;  // the sine of the angle beyond which a bend is taken slowly
constexpr float kStopZoneLength = 10;
constexpr float kGreen = 8, kYellow = 2, kAllRed = 1;
constexpr float kSignalSight = 220;  // m beyond which a signal is not drawn

Vec3 RightOf(Vec3 direction) { return Normalized(Cross(kUp, Horizontal(direction))); }

Vec3 Flat(Vec2 at) { return {at.x, 0, at.y}; }

// One direction of one lane of a road, between the edges of the crossings at its ends.
struct LaneRun {
  int road;
  int lane;  // 0 is the leftmost of its direction
  bool forward;
  int from = -1, to = -1;  // nodes of the map
  std::vector<WaypointNode*> nodes;
  Vec3 startDirection, endDirection;
};

class Builder {
 public:
  Builder(const CityMap& map, Object& parent)
      : map(map), graph(parent.AddChild("TrafficGraph")), signals(parent.AddChild("TrafficLights")) {}

  LaneGraph Build() {
    for (size_t road = 0; road < map.roads.size(); ++road) {
      for (const bool forward : {true, false}) {
        const MapRoad& line = map.roads[road];
        for (int lane = 0; lane < (forward ? line.lanesForward : line.lanesBackward); ++lane)
          AddRun(int(road), forward, lane);
      }
    }
    for (size_t node = 0; node < map.nodes.size(); ++node) Connect(int(node));
    for (size_t node = 0; node < map.nodes.size(); ++node) {
      if (map.nodes[node].signals && map.IsCrossing(int(node))) AddSignals(int(node));
    }
    for (WaypointNode* node : result.nodes) node->Validate();
    return result;
  }

 private:
  WaypointNode& NewNode(Vec3 position, RoadType type) {
    Object& object = graph.AddChild("Waypoint", position);
    auto& node = object.Add<WaypointNode>();
    node.roadType = type;
    result.nodes.push_back(&node);
    return node;
  }

  static void Link(WaypointNode& from, WaypointNode& to) { from.nextNodes.emplace_back(to); }

  int Lanes(const LaneRun& run) const {
    const MapRoad& road = map.roads[size_t(run.road)];
    return run.forward ? road.lanesForward : road.lanesBackward;
  }

  void AddRun(int roadIndex, bool forward, int lane) {
    const MapRoad& road = map.roads[size_t(roadIndex)];
    LaneRun run{.road = roadIndex,
                .lane = lane,
                .forward = forward,
                .from = forward ? road.from : road.to,
                .to = forward ? road.to : road.from};
    std::vector<Vec2> line = map.LaneLine(road, forward, lane);
    // At a bend between two roads the lanes meet in a corner; leave room to drive round it.
    const float length2d = road.Length();
    const auto bendCut = [&](int node) { return IsBend(node) ? std::min(kBendCut, 0.3F * length2d) : 0.F; };
    line = TrimLine(line, bendCut(run.from), bendCut(run.to));
    std::vector<Vec3> corners;
    corners.reserve(line.size());
    for (const Vec2 point : line) corners.push_back(Flat(point));
    if (corners.size() < 2) return;
    const bool highway = road.kind == "highway";
    const RoadType type = highway ? RoadType::Highway : RoadType::Street;
    run.nodes.push_back(&NewNode(corners.front(), type));
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
      const int pieces = std::max(1, int(std::ceil(Distance(corners[i], corners[i + 1]) / kNodeSpacing)));
      for (int piece = 1; piece <= pieces; ++piece) {
        WaypointNode& node = NewNode(Lerp(corners[i], corners[i + 1], float(piece) / float(pieces)), type);
        Link(*run.nodes.back(), node);
        run.nodes.push_back(&node);
      }
    }
    if (map.IsCrossing(run.to)) {
      // Highway traffic slows to street speed before a crossing, so that it can stop at the line.
      for (size_t i = run.nodes.size() > 4 ? run.nodes.size() - 4 : 0; highway && i < run.nodes.size(); ++i)
        run.nodes[i]->roadType = RoadType::Street;
      run.nodes.back()->roadType = EntryType(run.to);
    }
    run.startDirection = Normalized(Horizontal(corners[1] - corners[0]));
    run.endDirection = Normalized(Horizontal(corners.back() - corners[corners.size() - 2]));
    runs.push_back(std::move(run));
  }

  bool IsBend(int node) const { return node >= 0 && map.nodes[size_t(node)].roads.size() == 2; }

  RoadType EntryType(int node) const {
    return map.nodes[size_t(node)].roads.size() >= 4 ? RoadType::Intersection4 : RoadType::Intersection3;
  }

  // Every lane that reaches a node leads on to the lane of the same place (counted from the left, as far as
  // there are lanes) on each other road; a road's end leads nowhere, so its traffic leaves there.
  void Connect(int node) {
    if (node < 0) return;
    const RoadType type = map.IsCrossing(node) ? EntryType(node) : RoadType::Street;
    for (LaneRun& in : runs) {
      if (in.to != node) continue;
      for (LaneRun& out : runs) {
        if (out.from != node || out.road == in.road) continue;
        if (out.lane != std::min(in.lane, Lanes(out) - 1)) continue;
        Curve(in, out, type);
      }
    }
  }

  // A curve through the junction: three points on the arc between the lane ends, unless the lanes run straight on.
  void Curve(LaneRun& in, LaneRun& out, RoadType type) {
    WaypointNode& entry = *in.nodes.back();
    WaypointNode& exit = *out.nodes.front();
    const Vec3 from = entry.object->Position(), to = exit.object->Position();
    const float turn = Cross(in.endDirection, out.startDirection).y;
    if (type == RoadType::Street && std::abs(turn) > kSharpBend) {
      // Round a sharp bend at the speed of a crossing, slowing from the lane's last node on.
      type = RoadType::Intersection3;
      entry.roadType = type;
    }
    WaypointNode* last = &entry;
    if (std::abs(turn) > 0.2F) {
      // Where the two lane lines meet.
      const Vec3 offset = to - from;
      const float along = Cross(offset, out.startDirection).y / turn;
      const Vec3 control = from + in.endDirection * along;
      for (const float t : {0.25F, 0.5F, 0.75F}) {
        const Vec3 point = from * ((1 - t) * (1 - t)) + control * (2 * t * (1 - t)) + to * (t * t);
        WaypointNode& node = NewNode(point, type);
        Link(*last, node);
        last = &node;
      }
    }
    Link(*last, exit);
  }

  void AddSignals(int node) {
    std::vector<const LaneRun*> approaches;  // the outermost lane of each road that enters
    for (const LaneRun& run : runs) {
      if (run.to == node && run.lane == Lanes(run) - 1) approaches.push_back(&run);
    }
    if (approaches.empty()) return;
    const Vec3 firstDirection = approaches.front()->endDirection;
    for (const LaneRun* run : approaches) {
      const bool firstPhase = std::abs(Dot(run->endDirection, firstDirection)) > 0.7F;
      AddSignal(*run, firstPhase ? 0 : kGreen + kYellow + kAllRed);
    }
  }

  void AddSignal(const LaneRun& approach, float startOffset) {
    const int lanes = Lanes(approach);
    const Vec3 direction = approach.endDirection;
    const Vec3 right = RightOf(direction);
    const Vec3 stopLine = approach.nodes.back()->object->Position();
    const float roadSide = map.laneWidth * 0.5F + 1.2F;
    Object& pole = signals.AddChild("TrafficLight", stopLine + right * roadSide, LookRotation(-direction));
    auto& light = pole.Add<TrafficLightController>();
    light.greenDuration = kGreen;
    light.yellowDuration = kYellow;
    light.redDuration = kGreen + kYellow + 2 * kAllRed;
    light.startOffset = startOffset;
    light.controlledNodes.emplace_back(approach.nodes.back());
    light.lightOnMat = Lamps().on;
    light.lightOffMat = Lamps().off;

    // The stop zone covers every lane that enters, and ends at the stop line.
    const float width = map.laneWidth * float(lanes);
    const Vec3 zoneCenter =
        stopLine - right * (width * 0.5F - map.laneWidth * 0.5F) - direction * (kStopZoneLength / 2);
    AddTrigger(pole, pole.ToLocal(zoneCenter + kUp * 1.2F), {width, 2.4F, kStopZoneLength});

    MeshBuilder post;
    post.Paint(Color::Hex(0x2B2E33)).Box({0, 1.6F, 0}, {0.14F, 3.2F, 0.14F}).Box({0, 3.55F, 0}, {0.36F, 1.0F, 0.22F});
    MeshRenderer& postRenderer = AddMesh(pole, post.Finish(), PostMaterial());
    postRenderer.castsShadow = false;
    postRenderer.cullDistance = kSignalSight;
    const auto lamp = [&](const char* name, float height, Color color) -> MeshRenderer& {
      MeshBuilder glass;
      glass.Paint(color).Ball({0, height, 0.12F}, {0.12F, 0.12F, 0.05F}, 10);
      MeshRenderer& renderer = AddMesh(pole.AddChild(name), glass.Finish(), Lamps().off);
      renderer.castsShadow = false;
      renderer.cullDistance = kSignalSight;
      return renderer;
    };
    light.redLight = lamp("Red", 3.85F, {1, 0.12F, 0.1F});
    light.yellowLight = lamp("Yellow", 3.55F, {1, 0.72F, 0.05F});
    light.greenLight = lamp("Green", 3.25F, {0.1F, 1, 0.45F});
    result.lights.push_back(&light);
  }

  struct LampMaterials {
    SharedMaterial on = MakeMaterial({.unlit = true});
    SharedMaterial off = MakeMaterial({.color = Color{0.22F, 0.22F, 0.22F}, .gloss = 0.6F});
  };
  static const LampMaterials& Lamps() {
    static const LampMaterials materials;
    return materials;
  }
  static SharedMaterial PostMaterial() {
    static const SharedMaterial material = MakeMaterial({.gloss = 0.3F});
    return material;
  }

  const CityMap& map;
  Object& graph;
  Object& signals;
  std::vector<LaneRun> runs;
  LaneGraph result;
};

}  // namespace

LaneGraph BuildLaneGraph(const CityMap& map, Object& parent) { return Builder(map, parent).Build(); }

}  // namespace Tovra
