/*
 * Lays the land and everything flat or low on it: fields, road surfaces and paint, crossings,
 * lots, islands and the outer wall. BuildStreets goes through the map's lists in turn, and most
 * shapes come down to two helpers: Band draws a strip along a line, Rail sets boxes along one.
 * Flat pieces go to the `ground` chunks and upright ones to `solid`, while colliders hang under
 * "Land" or "Rails" and are separate from what is drawn.
 */
#include "content/city/city_parts.h"
#include "platform/paint/painter.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene.h"

namespace Tovra {
namespace {

constexpr float kKerb = 0.16F;  // metres above the road
constexpr float kWallHeight = 2.4F, kBarrierHeight = 0.85F;

// A vector with next to no length gives +Z, since normalizing it would spread NaN through the mesh
// when a line repeats a point.
Vec2 UnitOf(Vec2 v) { return glm::dot(v, v) > 1e-12F ? glm::normalize(v) : Vec2(0, 1); }

// A band along a line, from `left` to `right` metres beside it, facing up.
void Band(CityBuild& city, const SharedMaterial& material, Color color, const std::vector<Vec2>& line, float left,
          float right, float height = 0) {
  if (line.size() < 2) return;
  // The three lines are read by the same index, so OffsetLine has to return a point for each one
  // it is given.
  const std::vector<Vec2> leftLine = OffsetLine(line, left), rightLine = OffsetLine(line, right);
  for (size_t i = 1; i < line.size(); ++i) {
    city.ground.At((line[i - 1] + line[i]) / 2.F, material)
        .Paint(color)
        .Quad(Ground(leftLine[i - 1], height), Ground(leftLine[i], height), Ground(rightLine[i], height),
              Ground(rightLine[i - 1], height));
  }
}

// The point and direction at a distance along a line.
std::pair<Vec2, Vec2> Along(const std::vector<Vec2>& line, float distance) {
  for (size_t i = 1; i < line.size(); ++i) {
    const float piece = glm::distance(line[i - 1], line[i]);
    // The last piece takes any distance that is left and stops at its end. On pieces of 10 and 20
    // m, a distance of 25 lands 15 m into the second.
    if (distance <= piece || i + 1 == line.size()) {
      const Vec2 direction = UnitOf(line[i] - line[i - 1]);
      return {line[i - 1] + direction * std::min(distance, piece), direction};
    }
    distance -= piece;
  }
  // Reached by a line of a single point; an empty line must not be passed.
  return {line.back(), Vec2(0, 1)};
}

float LengthOf(const std::vector<Vec2>& line) {
  float length = 0;
  for (size_t i = 1; i < line.size(); ++i) length += glm::distance(line[i - 1], line[i]);
  return length;
}

void Dashes(CityBuild& city, const std::vector<Vec2>& line, float offset, float width, float dash, float gap) {
  const std::vector<Vec2> moved = OffsetLine(line, offset);
  const float length = LengthOf(moved);
  const Color paint = city.Paint("line", Color::Hex(0xEDE8DA));
  // Only whole dashes are painted, starting half a gap in. On 30 m with dashes of 3 and gaps of 6
  // they start at 3, 12 and 21; one at 30 would not fit. An empty line has length 0, so Along is
  // never called for it.
  for (float start = gap / 2; start + dash <= length; start += dash + gap) {
    const auto [from, direction] = Along(moved, start);
    // Each dash is one straight quad between its two ends, squared to the direction at its start,
    // even where the line bends beneath it.
    const Vec2 to = Along(moved, start + dash).first, side = RightOf(direction) * (width / 2);
    city.ground.At(from, city.materials.lines)
        .Paint(paint)
        .Quad(Ground(from - side), Ground(to - side), Ground(to + side), Ground(from + side));
  }
}

constexpr float kLongestDrawnRail = 40;  // metres

// A box along a line's pieces, as for a median or a wall; each straight piece is one collider.
void Rail(CityBuild& city, Object& parent, const std::vector<Vec2>& line, float width, float height, Color color,
          bool solid) {
  for (size_t i = 1; i < line.size(); ++i) {
    const Vec2 middle = (line[i - 1] + line[i]) / 2.F, along = line[i] - line[i - 1];
    // Solid pieces reach half a width past each end, so that two meeting at a corner overlap and
    // leave no notch for a car to catch in.
    const float length = Length(along) + (solid ? width : 0);
    const Quat turn = AngleAxis(Degrees(std::atan2(along.x, along.y)), kUp);
    // Drawn in short lengths, each in the cell where it lies, so that a long wall is culled piece by piece.
    const int pieces = std::max(int(std::ceil(length / kLongestDrawnRail)), 1);
    const Vec2 step = UnitOf(along) * (length / float(pieces));
    for (int piece = 0; piece < pieces; ++piece) {
      // Lengths are spread evenly about the middle: three of them sit at -1, 0 and 1 steps.
      const Vec2 at = middle + step * (float(piece) - float(pieces - 1) / 2);
      city.solid.At(at, city.materials.plain)
          .Paint(color)
          .Box(Ground(at, height / 2), {width, height, length / float(pieces)}, turn);
    }
    if (!solid) continue;
    // One collider runs the whole piece, however many lengths are drawn, so a car sliding along
    // meets no joints.
    Object& piece = parent.AddChild("Rail", Ground(middle), turn);
    AddBoxCollider(piece, {0, height / 2, 0}, {width, height, length});
  }
}

// The surface follows the whole path into its junctions, but paint and medians keep to the trimmed
// part. A road whose junctions use up its length is therefore left as bare surface.
void AddRoad(CityBuild& city, Object& rails, const MapRoad& road) {
  const CityMap& map = city.map;
  const float width = road.Width(map.laneWidth), half = width / 2;
  const Color asphalt = city.Paint("asphalt", Color::Hex(0x3C3D41)), line = city.Paint("line", Color::Hex(0xEDE8DA));
  // Where the land itself is paved the road needs no surface of its own, only its markings.
  if (map.ground != "asphalt") Band(city, city.materials.roads, asphalt, road.path, -half - 0.3F, half + 0.3F);

  const std::vector<Vec2> marked = TrimLine(road.path, map.JunctionRadius(road.from), map.JunctionRadius(road.to));
  if (marked.size() < 2) return;
  const bool major = road.kind == "avenue" || road.kind == "highway" || road.kind == "ramp";
  if (major) {
    Band(city, city.materials.lines, line, marked, -half + 0.25F, -half + 0.4F);
    Band(city, city.materials.lines, line, marked, half - 0.4F, half - 0.25F);
  }
  if (road.IsOneWay()) {
    // One of the two counts is 0, so the sum is the number of lanes whichever way they run. Three
    // lanes of 3.5 m get lines at -1.75 and 1.75 m.
    const int lanes = road.lanesForward + road.lanesBackward;
    for (int i = 1; i < lanes; ++i) Dashes(city, marked, -half + float(i) * map.laneWidth, 0.13F, 3, 6);
    return;
  }
  if (road.median <= 0) {
    Dashes(city, marked, 0, 0.14F, 3.5F, 4.5F);
  } else if (road.kind == "highway") {
    Band(city, city.materials.roads, city.Paint("pavement", Color::Hex(0xA8A194)), marked, -road.median / 2,
         road.median / 2);
    // The strip under the barrier is flat; the barrier, 0.6 m wide on the middle line, is what
    // keeps the two directions apart.
    Rail(city, rails, marked, 0.6F, kBarrierHeight, city.Paint("barrier", Color::Hex(0xC8C8C0)), true);
  } else {
    // A raised median: a kerb and a strip of grass.
    const float m = road.median / 2;
    Band(city, city.materials.plain, city.Paint("kerb", Color::Hex(0xBEB8AC)), marked, -m, m, kKerb);
    // The grass is 1 cm above the kerb's band, so that the two do not flicker, and leaves 20 cm of
    // kerb showing on either side.
    Band(city, city.materials.plain, city.Paint("grass", Color::Hex(0x6E8F47)), marked, -m + 0.2F, m - 0.2F,
         kKerb + 0.01F);
  }
  // Lines go only between lanes of the same direction, counted outward from the median. With a 2 m
  // median and two lanes of 3.5 m each way they lie at 4.5 and -4.5 m; a single lane gets none.
  for (const auto& [lanes, sign] : {std::pair(road.lanesForward, 1.F), std::pair(road.lanesBackward, -1.F)}) {
    for (int i = 1; i < lanes; ++i)
      Dashes(city, marked, sign * (road.median / 2 + float(i) * map.laneWidth), 0.13F, 3, 6);
  }
}

// Zebras and stop lines on each road into a signalled crossing, and asphalt over the crossing itself.
void AddCrossing(CityBuild& city, int index) {
  const CityMap& map = city.map;
  const MapNode& node = map.nodes[index];
  const float radius = map.JunctionRadius(index);
  std::vector<Vec3> disc;
  for (int i = 0; i < 20; ++i) {
    // The minus sign takes the corners round in the same sense as Band's quads, so the disc faces
    // up too.
    const float angle = -2 * kPi * float(i) / 20;
    disc.push_back(Ground(node.at + Vec2(std::cos(angle), std::sin(angle)) * (radius - 1)));
  }
  // The roads already meet at the node; the disc fills the corners between them. Land that is
  // asphalt needs none.
  if (map.ground != "asphalt") {
    city.ground.At(node.at, city.materials.roads).Paint(city.Paint("asphalt", Color::Hex(0x3C3D41))).Polygon(disc);
  }
  if (!node.signals) return;
  const Color paint = city.Paint("line", Color::Hex(0xEDE8DA));
  for (const int roadIndex : node.roads) {
    const MapRoad& road = map.roads[roadIndex];
    const bool leaves = road.from == index;
    // The neighbour of this node on the road's path, from whichever end the road touches it, so
    // that zebras follow the way the road really leaves rather than the line to its far node. The
    // path needs two points.
    const Vec2 next = leaves ? road.path[1] : road.path[road.path.size() - 2];
    const Vec2 out = UnitOf(next - node.at), side = RightOf(out);
    const float half = road.Width(map.laneWidth) / 2;
    MeshBuilder& paintAt = city.ground.At(node.at + out * radius, city.materials.lines).Paint(paint);
    // Stripes 0.56 m wide every 1.1 m. A road 7 m wide gets six, from -2.8 to 2.7 m.
    for (float across = -half + 0.7F; across < half - 0.4F; across += 1.1F) {
      // The zebra takes up the 3 m from 3.6 to 0.6 m inside the junction's radius, and the stop
      // line begins 0.4 m outside it, so waiting cars leave the stripes free.
      const Vec2 near = node.at + out * (radius - 3.6F) + side * across, far = near + out * 3.F;
      const Vec2 w = side * 0.28F;
      paintAt.Quad(Ground(near - w), Ground(far - w), Ground(far + w), Ground(near + w));
    }
    // The stop line crosses the lanes that come in, which lie on the left of the way out.
    const int incoming = leaves ? road.lanesBackward : road.lanesForward;
    // A one-way road that leads away from the crossing has nobody to stop.
    if (incoming == 0) continue;
    // On a one-way road the line crosses the full width; otherwise it ends at the near side of the
    // median. With a half width of 8 m and a 2 m median it runs from -8 to -1.
    const float from = -half, to = road.IsOneWay() ? half : -road.median / 2;
    const Vec2 a = node.at + out * (radius + 0.4F), b = a + out * 0.5F;
    paintAt.Quad(Ground(a + side * from), Ground(b + side * from), Ground(b + side * to), Ground(a + side * to));
  }
}

// Red and white barriers round a drift lot, with a way in at the middle of each side.
void AddLotBarriers(CityBuild& city, Object& parent, const std::vector<Vec2>& corners) {
  constexpr float kInset = 2.5F, kGap = 26, kHeight = 0.8F, kPiece = 2;
  Vec2 center{0};
  // Dividing by 4 makes this the middle only for exactly four corners, which must also come in
  // order round the lot.
  for (const Vec2 corner : corners) center += corner / 4.F;
  for (size_t i = 0; i < corners.size(); ++i) {
    // 1.41 is about the diagonal of a unit square: on a square lot, moving a corner that far
    // toward the middle brings it kInset in from both sides.
    const Vec2 a = corners[i] + UnitOf(center - corners[i]) * (kInset * 1.41F);
    const Vec2 b =
        corners[(i + 1) % corners.size()] + UnitOf(center - corners[(i + 1) % corners.size()]) * (kInset * 1.41F);
    // A side of 78 m between the inset corners leaves (78 - 26) / 2 = 26 m on each side of the
    // gap, or 13 pieces.
    const float length = glm::distance(a, b), run = (length - kGap) / 2;
    // A side too short for even one piece beside the gap gets no barrier at all.
    if (run < kPiece) continue;
    const Vec2 along = (b - a) / length;
    for (const float start : {0.F, run + kGap}) {
      int piece = 0;
      // The extra centimetre keeps rounding from dropping the last piece. Colours start again with
      // red in each run.
      for (float at = start; at + kPiece <= start + run + 0.01F; at += kPiece, ++piece) {
        const Vec2 middle = a + along * (at + kPiece / 2);
        city.solid.At(middle, city.materials.plain)
            .Paint(piece % 2 ? Color::Hex(0xF2F2EE) : Color::Hex(0xC8261E))
            .Box(Ground(middle, kHeight / 2), {0.5F, kHeight, kPiece - 0.04F},
                 AngleAxis(Degrees(std::atan2(along.x, along.y)), kUp));
      }
      const Vec2 middle = a + along * (start + run / 2);
      Object& wall =
          parent.AddChild("LotBarrier", Ground(middle), AngleAxis(Degrees(std::atan2(along.x, along.y)), kUp));
      // One collider for the run, so that its pieces' joints, drawn 4 cm wide, do not reach the
      // physics.
      AddBoxCollider(wall, {0, kHeight / 2, 0}, {0.5F, kHeight, run});
    }
  }
}

void AddLot(CityBuild& city, Object& parent, const MapArea& lot) {
  const Quat turn = AngleAxis(lot.heading, kUp);
  const Color line = city.Paint("line", Color::Hex(0xEDE8DA));
  // From the lot's own axes, centred and unturned, to the map; everything below is laid out in
  // those axes.
  const auto place = [&](Vec2 local) { return lot.at + Flat(turn * Ground(local)); };
  const Vec2 half = lot.size / 2.F;
  const std::vector<Vec2> corners{place({-half.x, half.y}), place({half.x, half.y}), place({half.x, -half.y}),
                                  place({-half.x, -half.y})};
  city.ground.At(lot.at, city.materials.roads)
      .Paint(city.Paint("lot", Color::Hex(0x45464A)))
      .Quad(Ground(corners[0]), Ground(corners[1]), Ground(corners[2]), Ground(corners[3]));
  std::vector<Vec2> border = corners;
  border.push_back(corners[0]);
  // The corners go round clockwise on the map, so the right of the border is the inside: the line
  // lies 0.8 to 1.1 m in from the edge.
  Band(city, city.materials.lines, line, border, 0.8F, 1.1F);
  if (lot.kind == "drift") {
    AddLotBarriers(city, parent, corners);
    // Two rings to circle and a figure of eight between them.
    for (const float x : {-half.x * 0.42F, half.x * 0.42F}) {
      std::vector<Vec2> ring;
      // On a lot of 100 by 60 m the rings have a radius of 10.8 m about x = -21 and 21. As 0.36 is
      // less than 0.42, they cannot touch each other whatever the lot's shape.
      const float radius = std::min(half.x, half.y) * 0.36F;
      // The last of the 49 points repeats the first, which closes the ring.
      for (int i = 0; i <= 48; ++i) {
        const float angle = -2 * kPi * float(i) / 48;
        ring.push_back(place({x + radius * std::cos(angle), radius * std::sin(angle)}));
      }
      Band(city, city.materials.lines, city.Paint("yellowLine", Color::Hex(0xE8B830)), ring, -0.2F, 0.2F);
    }
  } else {
    for (float x = -half.x + 4; x < half.x - 4; x += 3) {
      const std::vector<Vec2> bay{place({x, half.y - 2}), place({x, half.y - 7})};
      Band(city, city.materials.lines, line, bay, -0.06F, 0.06F);
    }
  }
}

// A round island under a landmark that stands in the middle of roads.
void AddIsland(CityBuild& city, Object& parent, const MapLandmark& landmark) {
  // Becomes the distance from the landmark to the nearest road's edge. It stays huge on a map
  // without roads, which the test below takes as no island.
  float clearance = 1e9F;
  for (const MapRoad& road : city.map.roads) {
    for (size_t i = 1; i < road.path.size(); ++i) {
      const Vec2 a = road.path[i - 1], ab = road.path[i] - a;
      // The nearest place on the piece, as a fraction of it. The lower bound on the divisor covers
      // two equal points, where the fraction becomes 0.
      const float t = Clamp01(glm::dot(landmark.at - a, ab) / std::max(glm::dot(ab, ab), 1e-6F));
      clearance = std::min(clearance, glm::distance(landmark.at, a + ab * t) - road.Width(city.map.laneWidth) / 2);
    }
  }
  // Farther than 45 m the landmark is not among roads; nearer than 4 m there is no room. A
  // clearance of 20 m gives an island of radius 19.4.
  if (clearance > 45 || clearance < 4) return;
  const float radius = clearance - 0.6F;
  MeshBuilder& island = city.solid.At(landmark.at, city.materials.plain);
  island.Paint(city.Paint("kerb", Color::Hex(0xBEB8AC)))
      .Tube(Ground(landmark.at), Ground(landmark.at, kKerb + 0.08F), radius, radius, 40);
  // 2 cm taller than the kerb's drum and 0.4 m narrower, so that the grass covers its top and
  // leaves a rim.
  island.Paint(city.Paint("grass", Color::Hex(0x6E8F47)))
      .Tube(Ground(landmark.at), Ground(landmark.at, kKerb + 0.1F), radius - 0.4F, radius - 0.4F, 40);
  Collider& kerb = parent.AddChild("Island", Ground(landmark.at)).Add<Collider>();
  kerb.shape = Collider::Shape::Cylinder;
  kerb.size = {radius * 2, 0.5F, radius * 2};
  kerb.center = {0, 0.25F, 0};
}

// Rows of furrows, light and dark, for the fields' picture; a field's colour tints it.
Picture Furrows() {
  Painter painter(64, 64, kWhite);
  // Each row of 8 pixels is half white, half grey, so the picture holds 8 furrows. AddFields
  // counts on that number for its texture scale.
  for (int row = 0; row < 8; ++row) painter.Box({0, float(row) * 8 + 4, 64, 4}, Color{0.78F, 0.78F, 0.76F, 1});
  return painter.Finish();
}

// Fields in the open land of a green map, between its town, its roads and its wall: square plots of wheat,
// rapeseed, young crops and ploughed earth, with strips of grass between them.
void AddFields(CityBuild& city) {
  constexpr float kPlot = 30, kClear = 12;  // a plot's edge stays at least 5 m off a road's edge
  const CityMap& map = city.map;
  // A road with the box round its path, widened by the distance to keep, so that `open` can pass
  // over far roads without measuring to them.
  struct Reach {
    const MapRoad* road;
    Vec2 low, high;
    float clear;
  };
  std::vector<Reach> roads;
  for (const MapRoad& road : map.roads) {
    const float clear = road.Width(map.laneWidth) / 2 + kClear;
    Reach reach{&road, road.path.front(), road.path.front(), clear};
    for (const Vec2 point : road.path) reach.low = glm::min(reach.low, point), reach.high = glm::max(reach.high, point);
    reach.low -= Vec2(clear), reach.high += Vec2(clear);
    roads.push_back(reach);
  }
  // Whether a plot can be sown. It is tested against blocks as rectangles with 8 m to spare,
  // against lots, parks and landmarks as circles, and against roads by sampling.
  const auto open = [&](Vec2 low, Vec2 high) {
    const Vec2 middle = (low + high) / 2.F;
    for (const MapBlock& block : map.blocks) {
      if (high.x > block.min.x - 8 && low.x < block.max.x + 8 && high.y > block.min.y - 8 && low.y < block.max.y + 8)
        return false;
    }
    for (const std::vector<MapArea>* areas : {&map.lots, &map.parks}) {
      for (const MapArea& area : *areas) {
        // A lot may be turned, so it counts as the circle through its corners. A plot's own
        // corners are 21.2 m from its middle, so kPlot still leaves almost 9 m between them and
        // that circle.
        if (glm::distance(middle, area.at) < glm::length(area.size) / 2 + kPlot) return false;
      }
    }
    for (const MapLandmark& landmark : map.landmarks) {
      // 45 m is also the largest clearance at which AddIsland builds, so a field cannot reach into
      // an island.
      if (glm::distance(middle, landmark.at) < 45 + kPlot) return false;
    }
    // Samples 10 m apart, so that no road's edge comes between them unseen.
    for (const Reach& reach : roads) {
      if (high.x < reach.low.x || low.x > reach.high.x || high.y < reach.low.y || low.y > reach.high.y) continue;
      // Sixteen points, edges included. No place in the plot is more than about 7.1 m from one of
      // them, less than kClear, so a road across it is always noticed.
      for (float u = 0; u <= kPlot; u += 10) {
        for (float v = 0; v <= kPlot; v += 10) {
          if (reach.road->DistanceTo(low + Vec2(u, v)) < reach.clear) return false;
        }
      }
    }
    return true;
  };
  const Color crops[] = {Color::Hex(0xD9B95A), Color::Hex(0xE3C93A), Color::Hex(0x9CC05A),
                         Color::Hex(0x9A7A52), Color::Hex(0xB5A46A), Color::Hex(0x7FA24A)};
  const SharedMaterial material = MakeMaterial({.texture = Furrows(), .doubleSided = true, .overlay = 1});
  // A source of its own, so that the fields do not use up draws from `city.random` and shift what
  // the props make of it.
  RandomSource random(3141);
  const Vec2 edge = map.size / 2.F - Vec2(6);
  // Whole plots only, counted from the low edge. On a map 400 m wide they start at -194 and the
  // twelfth ends at 166, which leaves 28 m unsown on the far side.
  for (float x = -edge.x; x + kPlot <= edge.x; x += kPlot) {
    for (float z = -edge.y; z + kPlot <= edge.y; z += kPlot) {
      const Vec2 low{x, z}, high = low + Vec2(kPlot);
      // The chance is drawn only for open plots, so a change to the map that opens or closes one
      // also changes the crops of those after it.
      if (!open(low, high) || random.Chance(0.12F)) continue;
      const Vec2 middle = (low + high) / 2.F, h = Vec2(kPlot - 2.5F) / 2.F;
      const Color crop = random.Pick(crops).Scaled(random.Range(0.92F, 1.06F));
      // The furrows run one way or the other across each plot.
      std::vector<Vec3> corners{Ground(middle + Vec2(-h.x, h.y), 0.005F), Ground(middle + h, 0.005F),
                                Ground(middle + Vec2(h.x, -h.y), 0.005F), Ground(middle - h, 0.005F)};
      // Starting from the next corner turns the picture by a quarter and keeps the order round the
      // plot, so it still faces up.
      if (random.Chance(0.5F)) std::rotate(corners.begin(), corners.begin() + 1, corners.end());
      // A furrow every 2.5 m: the plot is 27.5 m across, so 11 furrows, or 1.375 repeats of a
      // picture that holds 8.
      city.ground.At(middle, material)
          .Paint(crop)
          .Quad(corners[0], corners[1], corners[2], corners[3], {0, 0, 1, h.x * 2 / 2.5F / 8});
    }
  }
}

}  // namespace

void BuildStreets(CityBuild& city) {
  const CityMap& map = city.map;
  Object& ground = city.root.AddChild("Land");
  const Vec2 half = map.size / 2.F;
  // The box is 2 m thick and centred 1 m down, so its top is at height 0. It reaches 200 m past
  // the map on each side.
  AddBoxCollider(ground, {0, -1, 0}, {map.size.x + 400, 2, map.size.y + 400});
  city.ground.At({0, 0}, city.materials.plain)
      .Paint(city.Paint(map.ground, Color::Hex(0x8C8068)))
      .Floor(kZero, map.size + Vec2(2));
  // Beyond the walls the land runs on to the hills.
  for (const Vec2 sign : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}) {
    // The strips along X also fill the corners, and those along Z are only as wide as the map, so
    // the four do not overlap. They lie 2 cm lower because the map's own floor reaches 1 m out
    // over them.
    const Vec2 size = sign.x != 0 ? Vec2(1500, map.size.y + 3000) : Vec2(map.size.x, 1500);
    const Vec2 at = sign * (half + Vec2(750));
    city.ground.At(at, city.materials.plain)
        .Paint(city.Paint("ground", Color::Hex(0x8C8068)))
        .Floor(Ground(at, -0.02F), size);
  }

  if (map.ground == "grass") AddFields(city);

  Object& rails = city.root.AddChild("Rails");
  for (const MapRoad& road : map.roads) AddRoad(city, rails, road);
  for (int i = 0; i < int(map.nodes.size()); ++i) {
    if (map.IsCrossing(i)) AddCrossing(city, i);
  }
  for (const MapArea& lot : map.lots) AddLot(city, rails, lot);
  for (const MapLandmark& landmark : map.landmarks) AddIsland(city, rails, landmark);

  // A wall all round, so that no edge lets a car out.
  const Color wall = city.Paint("wall", Color::Hex(0x9A9388));
  // The first corner comes again at the end, or Rail would leave the fourth side open. The wall is
  // centred on the edge, so its inner face is 0.4 m inside the map.
  const std::vector<Vec2> edge{
      {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}, {-half.x, -half.y}, {-half.x, half.y}};
  Rail(city, rails, edge, 0.8F, kWallHeight, wall, true);
}

}  // namespace Tovra
