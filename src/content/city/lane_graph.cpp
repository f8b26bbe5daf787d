#include "content/city/lane_graph.h"

#include <map>

#include "platform/physics/collider.h"
#include "platform/render/mesh_builder.h"

namespace Tovra {
namespace {

using RoadType = WaypointNode::RoadType;

constexpr float kNodeSpacing = 20;     // m along a lane
constexpr float kSpawnRunLength = 60;  // a lane at least this long gets spawn nodes
constexpr size_t kSpawnEvery = 3;
constexpr float kStopZoneLength = 10;
constexpr float kGreen = 8, kYellow = 2, kAllRed = 1;
constexpr float kSignalSight = 220;  // m beyond which a signal is not drawn

Vec3 RightOf(Vec3 direction) { return Normalized(Cross(kUp, Horizontal(direction))); }

struct Junction {
  Vec3 center;
  float radius = 0;
  int roads = 0;
  bool signalled = false;
};

// One direction of one lane of a road, between the edges of the junctions at its ends.
struct LaneRun {
  int road;
  int lane;
  int from = -1, to = -1;  // junctions, or -1 at a dead end
  std::vector<WaypointNode*> nodes;
  Vec3 startDirection, endDirection;
};

class Builder {
 public:
  Builder(const RoadMap& map, Object& parent)
      : map(map), graph(parent.AddChild("TrafficGraph")), signals(parent.AddChild("TrafficLights")) {}

  LaneGraph Build() {
    FindJunctions();
    for (size_t road = 0; road < map.roads.size(); ++road) {
      for (const bool reversed : {false, true}) {
        for (int lane = 0; lane < map.roads[road].lanesEachWay; ++lane) AddRun(int(road), lane, reversed);
      }
    }
    for (size_t junction = 0; junction < junctions.size(); ++junction) Connect(int(junction));
    for (size_t junction = 0; junction < junctions.size(); ++junction) {
      if (junctions[junction].signalled && junctions[junction].roads >= 3) AddSignals(int(junction));
    }
    for (WaypointNode* node : result.nodes) node->Validate();
    return result;
  }

 private:
  int JunctionAt(Vec3 point) {
    for (size_t i = 0; i < junctions.size(); ++i) {
      if (Distance(Horizontal(junctions[i].center), Horizontal(point)) < 1) return int(i);
    }
    return -1;
  }

  void FindJunctions() {
    std::map<int, int> ends;
    for (const RoadLine& road : map.roads) {
      for (const Vec3& end : {road.points.front(), road.points.back()}) {
        int index = JunctionAt(end);
        if (index < 0) {
          junctions.push_back({end});
          index = int(junctions.size()) - 1;
        }
        ++junctions[size_t(index)].roads;
        junctions[size_t(index)].radius =
            std::max(junctions[size_t(index)].radius, float(road.lanesEachWay) * map.laneWidth + 3);
      }
    }
    for (Junction& junction : junctions) {
      if (junction.roads < 2) junction.radius = 0;  // a dead end
      for (const Vec3& point : map.signalled) {
        if (Distance(Horizontal(point), Horizontal(junction.center)) < 1) junction.signalled = true;
      }
    }
  }

  // The centre line from the edge of one junction to the edge of the other.
  static std::vector<Vec3> Trimmed(std::vector<Vec3> points, float startCut, float endCut) {
    const auto cutFront = [](std::vector<Vec3>& line, float cut) {
      while (line.size() > 2 && Distance(line[0], line[1]) <= cut) {
        cut -= Distance(line[0], line[1]);
        line.erase(line.begin());
      }
      line[0] += Normalized(line[1] - line[0]) * std::min(cut, Distance(line[0], line[1]) * 0.45F);
    };
    cutFront(points, startCut);
    std::ranges::reverse(points);
    cutFront(points, endCut);
    std::ranges::reverse(points);
    return points;
  }

  WaypointNode& NewNode(Vec3 position, RoadType type) {
    Object& object = graph.AddChild("Waypoint", position);
    auto& node = object.Add<WaypointNode>();
    node.roadType = type;
    result.nodes.push_back(&node);
    return node;
  }

  static void Link(WaypointNode& from, WaypointNode& to) { from.nextNodes.emplace_back(to); }

  void AddRun(int roadIndex, int lane, bool reversed) {
    const RoadLine& road = map.roads[size_t(roadIndex)];
    std::vector<Vec3> centre = road.points;
    if (reversed) std::ranges::reverse(centre);
    LaneRun run{.road = roadIndex, .lane = lane, .from = JunctionAt(centre.front()), .to = JunctionAt(centre.back())};
    const float startCut = run.from >= 0 ? junctions[size_t(run.from)].radius : 0;
    const float endCut = run.to >= 0 ? junctions[size_t(run.to)].radius : 0;
    const std::vector<Vec3> line = Trimmed(centre, startCut, endCut);
    const float offset = map.laneWidth * (float(lane) + 0.5F);

    // Corners of the lane, each moved to the right of both segments that meet there.
    std::vector<Vec3> corners;
    for (size_t i = 0; i < line.size(); ++i) {
      const Vec3 before = RightOf(line[i > 0 ? i : 1] - line[i > 0 ? i - 1 : 0]);
      const Vec3 after = RightOf(line[i + 1 < line.size() ? i + 1 : i] - line[i + 1 < line.size() ? i : i - 1]);
      const Vec3 miter = Normalized(before + after);
      corners.push_back(line[i] + miter * (offset / std::max(Dot(miter, before), 0.5F)));
    }
    const RoadType type = road.highway ? RoadType::Highway : RoadType::Street;
    float length = 0;
    for (size_t i = 0; i + 1 < corners.size(); ++i) length += Distance(corners[i], corners[i + 1]);
    run.nodes.push_back(&NewNode(corners.front(), type));
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
      const int pieces = std::max(1, int(std::ceil(Distance(corners[i], corners[i + 1]) / kNodeSpacing)));
      for (int piece = 1; piece <= pieces; ++piece) {
        WaypointNode& node = NewNode(Lerp(corners[i], corners[i + 1], float(piece) / float(pieces)), type);
        Link(*run.nodes.back(), node);
        run.nodes.push_back(&node);
      }
    }
    if (length >= kSpawnRunLength) {
      // Spawn points every few nodes, clear of the junctions.
      for (size_t i = 2; i + 2 < run.nodes.size(); i += kSpawnEvery) run.nodes[i]->roadType = RoadType::SpawnPoint;
    }
    if (run.to >= 0) {
      // Highway traffic slows to street speed before a junction, so that it can stop at the line.
      for (size_t i = run.nodes.size() > 4 ? run.nodes.size() - 4 : 0; road.highway && i < run.nodes.size(); ++i)
        run.nodes[i]->roadType = RoadType::Street;
      run.nodes.back()->roadType = EntryType(junctions[size_t(run.to)]);
    }
    run.startDirection = Normalized(Horizontal(corners[1] - corners[0]));
    run.endDirection = Normalized(Horizontal(corners.back() - corners[corners.size() - 2]));
    runs.push_back(std::move(run));
  }

  static RoadType EntryType(const Junction& junction) {
    return junction.roads >= 4 ? RoadType::Intersection4 : RoadType::Intersection3;
  }

  void Connect(int junction) {
    const bool deadEnd = junctions[size_t(junction)].roads < 2;
    for (LaneRun& in : runs) {
      if (in.to != junction) continue;
      for (LaneRun& out : runs) {
        if (out.from != junction || (out.road == in.road && !deadEnd)) continue;
        const int outLanes = map.roads[size_t(out.road)].lanesEachWay;
        if (out.lane != std::min(in.lane, outLanes - 1)) continue;
        Curve(in, out, EntryType(junctions[size_t(junction)]));
      }
    }
  }

  // A curve through the junction: three points on the arc between the lane ends, unless the lanes run straight on.
  void Curve(LaneRun& in, LaneRun& out, RoadType type) {
    WaypointNode& entry = *in.nodes.back();
    WaypointNode& exit = *out.nodes.front();
    const Vec3 from = entry.object->Position(), to = exit.object->Position();
    const float turn = Cross(in.endDirection, out.startDirection).y;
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

  void AddSignals(int junction) {
    std::vector<const LaneRun*> approaches;  // the outermost lane of each road that enters
    for (const LaneRun& run : runs) {
      if (run.to != junction || run.lane != map.roads[size_t(run.road)].lanesEachWay - 1) continue;
      approaches.push_back(&run);
    }
    if (approaches.empty()) return;
    const Vec3 firstDirection = approaches.front()->endDirection;
    for (const LaneRun* run : approaches) {
      const bool firstPhase = std::abs(Dot(run->endDirection, firstDirection)) > 0.7F;
      AddSignal(*run, firstPhase ? 0 : kGreen + kYellow + kAllRed);
    }
  }

  void AddSignal(const LaneRun& approach, float startOffset) {
    const int lanes = map.roads[size_t(approach.road)].lanesEachWay;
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

  const RoadMap& map;
  Object& graph;
  Object& signals;
  std::vector<Junction> junctions;
  std::vector<LaneRun> runs;
  LaneGraph result;
};

}  // namespace

LaneGraph BuildLaneGraph(const RoadMap& map, Object& parent) { return Builder(map, parent).Build(); }

}  // namespace Tovra
