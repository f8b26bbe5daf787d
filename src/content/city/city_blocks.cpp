/*
 * Turns the map's blocks, parks and landmarks into meshes and colliders. Each block is reduced to
 * a clockwise outline, laid as a raised slab, lined with buildings behind the pavement and closed
 * off by simple hulls. Visible geometry goes into the city's shared mesh builders, chosen by place
 * and material, while the colliders hang as children under one object. The clockwise order matters
 * throughout: it puts the inside on the right of every edge, which the wall faces, the offsets and
 * the buildings' inward direction rely on. Building choices come from one random source, so an
 * added or moved draw changes what is built after it.
 */
#include "content/city/city_parts.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene.h"

namespace Tovra {
namespace {

// Height of the slab's top face and of its collider alike, so that what wheels touch matches what
// is seen.
constexpr float kKerb = 0.16F;
constexpr float kPavement = 4;  // metres from the kerb to the building line
constexpr float kBay = 3.3F;    // metres of facade a window takes
// Serves as both the height of the shopfront walls and the height of their texture tile, so the
// picture fits exactly once from pavement to fascia.
constexpr float kShopFloor = 4.4F;

// Turns +Z along a direction on the map.
Quat Facing(Vec2 direction) { return AngleAxis(Degrees(std::atan2(direction.x, direction.y)), kUp); }

// A block's outline, clockwise seen from above, with a corner cut off where it would reach into its clearing.
std::vector<Vec2> Outline(const MapBlock& block) {
  // These run along the top, right, bottom and left edges when z points up the page. A corner
  // inside the clearing is dropped below and the points where the circle crosses its two edges
  // take its place, which makes a straight cut. A clearing that swallows the whole block leaves an
  // empty outline, which BuildBlocks skips.
  std::vector<Vec2> corners{{block.min.x, block.max.y}, block.max, {block.max.x, block.min.y}, block.min};
  if (block.clearRadius <= 0) return corners;
  std::vector<Vec2> outline;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
    if (glm::distance(a, block.clearAt) >= block.clearRadius) outline.push_back(a);
    // Where the edge enters or leaves the circle.
    const Vec2 d = b - a, f = a - block.clearAt;
    // Solves |f + t d| = radius for t, the share of the way from a to b. An edge from (0, 0) to
    // (10, 0) with a clearing of 3 m at (0, 0) gives 100, 0 and -9, so t is -0.3 or 0.3, and the
    // point (3, 0) is added. The division by qa needs an edge with length, which BuildBlocks
    // ensures by skipping narrow blocks first.
    const float qa = glm::dot(d, d), qb = 2 * glm::dot(f, d),
                qc = glm::dot(f, f) - block.clearRadius * block.clearRadius;
    const float disc = qb * qb - 4 * qa * qc;
    if (disc <= 0) continue;
    // The smaller root comes first, so that two crossings on one edge are added in the order in
    // which the outline passes them.
    for (const float t : {(-qb - std::sqrt(disc)) / (2 * qa), (-qb + std::sqrt(disc)) / (2 * qa)}) {
      if (t > 0 && t < 1) outline.push_back(a + d * t);
    }
  }
  return outline;
}

// An upright face from `left` to `right` (seen from outside), `low` to `high` metres up.
void Wall(MeshBuilder& mesh, Vec2 left, Vec2 right, float low, float high, Rect uv = {0, 0, 1, 1}) {
  // The corners run clockwise as the viewer outside sees them. Swapping left and right turns the
  // face round.
  mesh.Quad(Ground(left, high), Ground(right, high), Ground(right, low), Ground(left, low), uv);
}

// Four walls round a footprint whose corners run clockwise from above; the texture repeats every `tile` metres.
void Walls(MeshBuilder& mesh, const std::array<Vec2, 4>& corners, float low, float high, Vec2 tile, Vec2 shift) {
  for (int i = 0; i < 4; ++i) {
    // Clockwise from above puts the outside on the left of each edge; seen from outside it runs right to left.
    const Vec2 a = corners[size_t(i)], b = corners[size_t((i + 1) % 4)];
    const float width = glm::distance(a, b);
    // The last two values count how often the texture repeats: a wall of 26.4 m with a tile of
    // 13.2 m shows it twice. The shift moves the starting point within the texture.
    Wall(mesh, b, a, low, high, {shift.x, shift.y, width / tile.x, (high - low) / tile.y});
  }
}

void Roof(MeshBuilder& mesh, const std::array<Vec2, 4>& corners, float height) {
  mesh.Quad(Ground(corners[0], height), Ground(corners[1], height), Ground(corners[2], height),
            Ground(corners[3], height));
}

// Corner 0 is the front at the start of along, 1 the front at its end, 2 and 3 the back in return
// order. A positive grow pushes all four sides out: 10 by 14 m with 0.25 becomes 10.5 by 14.5 m.
// The directions must be unit vectors at right angles, or the measures are no longer metres.
std::array<Vec2, 4> Footprint(Vec2 frontLeft, Vec2 along, Vec2 inward, float width, float depth, float grow = 0) {
  const Vec2 a = frontLeft - along * grow - inward * grow, w = along * (width + 2 * grow),
             d = inward * (depth + 2 * grow);
  // Clockwise from above when `inward` is to the right of `along`.
  return {a, a + w, a + w + d, a + d};
}

// A plot for one building. The front runs from frontLeft by width in the direction of along, and
// depth is measured along inward.
struct Building {
  Vec2 frontLeft, along, inward;  // frontLeft lies on the building line
  float width, depth;
  int floors;
};

// Builds either a house, which returns early, or a flat-roofed building with an optional shop
// floor. Measures and colours come from style, while styleName picks the facade and shopfront
// materials. Paint sets a colour that stays in force for the shapes that follow on the same
// builder, so the order of those calls counts.
void AddBuilding(CityBuild& city, const BuildingStyle& style, const std::string& styleName, const Building& b) {
  RandomSource& random = city.random;
  // The parts of the building are filed under this one point, so they go to the builders for the
  // same spot even when the building is wide.
  const Vec2 center = b.frontLeft + b.along * (b.width / 2) + b.inward * (b.depth / 2);
  MeshBuilder& plain = city.solid.At(center, city.materials.plain);
  const Color wall = random.Pick(style.walls);
  const std::array<Vec2, 4> body = Footprint(b.frontLeft, b.along, b.inward, b.width, b.depth);
  // One tile holds four bays by four floors. The shift moves in quarters of a tile, which is a
  // whole bay or floor, so neighbours look different while their windows still line up with the
  // floors.
  const Vec2 tile{4 * kBay, 4 * style.floorHeight},
      shift{float(random.RangeInt(0, 4)) / 4, float(random.RangeInt(0, 4)) / 4};

  if (style.pitchedRoof) {
    // A house: a garden wall at the front, walls and a gabled roof.
    const float top = float(b.floors) * style.floorHeight + 0.4F;
    // The house stands 3 m behind the building line and gives up that much depth for the front
    // garden. BuildBlocks sets its taller frontage back by the same 3 m, so change both together.
    const std::array<Vec2, 4> house = Footprint(b.frontLeft + b.inward * 3.F, b.along, b.inward, b.width, b.depth - 3);
    Walls(city.solid.At(center, city.materials.facades[styleName]).Paint(wall), house, 0, top, tile, shift);
    // Corners: front left, front right, back right, back left, where left is where `along` starts.
    const Vec2 ridgeA = (house[0] + house[3]) / 2.F, ridgeB = (house[1] + house[2]) / 2.F;
    // Two floors of 3.2 m give a wall top at 6.8 m, a ridge at 9.2 m and eaves at 6.5 m.
    const float ridge = top + 2.4F, eaves = top - 0.3F;
    const Vec2 eave = b.inward * 0.5F, side = b.along * 0.4F;
    // The two slopes start from opposite ends of the ridge, so that each one is wound clockwise as
    // seen from its own side and faces outwards. The eave and side overhangs carry them past the
    // walls.
    plain.Paint(style.roof)
        .Quad(Ground(ridgeB + side, ridge), Ground(ridgeA - side, ridge), Ground(house[0] - eave - side, eaves),
              Ground(house[1] - eave + side, eaves))
        .Quad(Ground(ridgeA - side, ridge), Ground(ridgeB + side, ridge), Ground(house[2] + eave + side, eaves),
              Ground(house[3] + eave - side, eaves));
    // The gables close the triangles between wall top and ridge; the second keeps the wall colour
    // set here.
    plain.Paint(wall).Polygon({Ground(ridgeA, ridge), Ground(house[3], top), Ground(house[0], top)});
    plain.Polygon({Ground(ridgeB, ridge), Ground(house[1], top), Ground(house[2], top)});
    city.solid.Near(center, city.materials.plain)
        .Paint(style.trim)
        .Box(Ground(b.frontLeft + b.along * (b.width / 2) + b.inward * 0.2F, 0.5F), {0.3F, 1.F, b.width - 0.4F},
             Facing(b.along));
    return;
  }

  const float shopTop = style.shops ? kShopFloor : 0;
  // The shop counts as one of the floors: four floors of 3.2 m with a shop reach 4.4 + 3 * 3.2 =
  // 14 m.
  const float top = shopTop + float(b.floors - (style.shops ? 1 : 0)) * style.floorHeight;
  if (style.shops) {
    Walls(city.solid.At(center, city.materials.shopfronts[styleName]).Paint(Lerp(wall, style.trim, 0.5F)), body, 0,
          shopTop, {4 * kBay, kShopFloor}, {shift.x, 0});
    // A sign over the shop, on the fascia.
    const float signWidth = std::min(b.width * 0.7F, 7.F), signLeft = (b.width - signWidth) / 2;
    // The sign hangs 12 cm in front of the wall. A 9 m front gets a sign of 6.3 m that starts 1.35
    // m in.
    const Vec2 left = b.frontLeft + b.along * signLeft - b.inward * 0.12F, right = left + b.along * signWidth;
    const Rect area = SignArea(random.RangeInt(0, 16));
    // Right comes before left because along runs from right to left for someone in the street; the
    // other order would show the sign from behind.
    Wall(city.solid.At(center, city.materials.signs).Paint(kWhite), right, left, shopTop - 0.2F, shopTop + 1.2F, area);
    // The backing is 10 cm thick and centred 6 cm behind the sign, so its front ends 1 cm short of
    // the picture and the two faces do not flicker through each other. It shows 10 cm round the
    // sign on every side.
    city.solid.Near(center, city.materials.plain)
        .Paint(Color::Hex(0x2A2A2E))
        .Box(Ground((left + right) / 2.F + b.inward * 0.06F, shopTop + 0.5F), {0.1F, 1.6F, signWidth + 0.2F},
             Facing(b.along));
  }
  Walls(city.solid.At(center, city.materials.facades[styleName]).Paint(wall), body, shopTop, top, tile, shift);
  // A cornice that caps the walls, and the roof inside it.
  const std::array<Vec2, 4> cap = Footprint(b.frontLeft, b.along, b.inward, b.width, b.depth, 0.25F);
  plain.Paint(style.trim);
  Walls(plain, cap, top, top + 0.7F, Vec2(1), Vec2(0));
  plain.Paint(Lerp(style.roof, kBlack, 0.2F));
  Roof(plain, cap, top + 0.7F);
  // Plant and billboard exclude each other. The chance for a billboard is drawn only when the
  // building is tall and wide enough, so these limits also affect the random values that later
  // buildings get.
  if (random.Chance(0.5F)) {
    // Plant on the roof, which only a close look takes in.
    const Vec2 spot = center + b.along * random.Range(-b.width / 4, b.width / 4);
    city.solid.Near(center, city.materials.plain)
        .Paint(Color::Hex(0xB8B4AC))
        .Box(Ground(spot, top + 1.6F), {2.2F, 1.8F, 2.2F});
  } else if (b.floors >= 4 && b.width > 12 && random.Chance(0.3F)) {
    // A billboard on the roof, facing the street.
    const float boardWidth = std::min(b.width * 0.8F, 12.F), low = top + 2.2F, high = low + boardWidth / 4;
    // The board is four times as wide as it is high: a building 15 m wide carries one of 12 by 3
    // m. It stands 1.5 m behind the front edge.
    const Vec2 left = b.frontLeft + b.along * ((b.width - boardWidth) / 2) + b.inward * 1.5F;
    const Vec2 right = left + b.along * boardWidth;
    Wall(city.solid.At(center, city.materials.signs).Paint(kWhite), right, left, low, high,
         SignArea(random.RangeInt(0, 16)));
    plain.Paint(Color::Hex(0x3A3C40));
    plain.Box(Ground((left + right) / 2.F + b.inward * 0.1F, (low + high) / 2),
              {0.15F, high - low + 0.3F, boardWidth + 0.3F}, Facing(b.along));
    // The legs fill the space between the roof at top + 0.7 and the board's lower edge at top +
    // 2.2, so they are 1.5 m tall.
    MeshBuilder& legs = city.solid.Near(center, city.materials.plain).Paint(Color::Hex(0x3A3C40));
    for (const float share : {0.2F, 0.8F}) {
      const Vec2 foot = left + (right - left) * share + b.inward * 0.4F;
      legs.Box(Ground(foot, (top + 0.7F + low) / 2), {0.2F, low - top - 0.7F, 0.2F});
    }
  }
}

// Walks the building line side by side and fills each side with plots of random width. Each corner
// plot belongs to the side that ends there, so buildings of two sides do not claim the same
// ground.
void LineBlock(CityBuild& city, const MapBlock& block, const std::vector<Vec2>& outline) {
  const BuildingStyle& style = city.look.Style(block.style);
  // Materials are looked up by name, so a style that the look does not know needs one common key,
  // just as Style() falls back to one plain set of measures.
  const std::string styleName = city.look.styles.contains(block.style) ? block.style : "";
  std::vector<Vec2> loop = outline;
  // Repeating the first point makes OffsetLine treat the outline as closed and mitre that corner
  // too. The repeated point is removed again afterwards, since the loop below wraps round by
  // itself.
  loop.push_back(outline.front());
  std::vector<Vec2> line = OffsetLine(loop, kPavement);
  line.pop_back();
  const float depth = style.depth;
  for (size_t i = 0; i < line.size(); ++i) {
    const Vec2 a = line[i], b = line[(i + 1) % line.size()];
    const float length = glm::distance(a, b);
    // With a depth of 14 m, a side under 18 m gets nothing, not even its corner building. The cut
    // beside a clearing often ends up this way when it is short.
    if (length < depth + 4) continue;
    const Vec2 along = (b - a) / length, inward = RightOf(along);
    // The first `depth` metres are the corner, which the previous side's last building fills; the last are this
    // side's corner.
    const float end = style.pitchedRoof ? length : length - depth;
    float at = depth;
    while (at < end - 1) {
      float width = city.random.Range(style.pitchedRoof ? 11 : 9, style.pitchedRoof ? 15 : 22);
      // A remainder under 7 m is joined to this plot, which also trims a plot that would
      // overshoot. With 25 m left and a draw of 20, the plot takes all 25; with 12 left and a draw
      // of 20, it takes 12.
      if (end - at - width < 7) width = end - at;
      // The upper bound is itself excluded from the draw, hence the + 1.
      const int floors = city.random.RangeInt(block.lowestFloors, block.highestFloors + 1);
      if (style.pitchedRoof) {
        // Leaves up to 3 m free on each side but keeps the house at least 6 m wide: a plot of 11 m
        // gives gaps of 2.5 and a house of 6 m, one of 15 m gives gaps of 3 and a house of 9 m.
        const float gap = std::min(3.F, (width - 6) / 2);
        AddBuilding(city, style, styleName, {a + along * (at + gap), along, inward, width - 2 * gap, depth, floors});
      } else {
        AddBuilding(city, style, styleName, {a + along * at, along, inward, width, depth, floors});
      }
      at += width;
    }
    // The corner.
    const int floors = city.random.RangeInt(block.lowestFloors, block.highestFloors + 1);
    // A square of depth by depth that ends exactly at b, filling the stretch that the next side
    // leaves out at its start. Houses need none, because their row already runs to the end of the
    // side.
    if (!style.pitchedRoof)
      AddBuilding(city, style, styleName, {b - along * depth, along, inward, depth, depth, floors});
  }
}

// Expects a clockwise outline with at least three points, as the callers provide. The points lie
// in order on a rectangle's edge, so the shape is convex and the hull collider matches the visible
// slab.
void AddSlab(CityBuild& city, Object& parent, const std::vector<Vec2>& outline, Color top) {
  Vec2 center{0};
  for (const Vec2 corner : outline) center += corner / float(outline.size());
  MeshBuilder& slab = city.ground.At(center, city.materials.plain);
  const Color kerb = city.Paint("kerb", Color::Hex(0xBEB8AC));
  std::vector<Vec3> surface;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    slab.Paint(kerb);
    // The kerb's face reaches 5 cm below ground level, so that no slit shows between it and the
    // road.
    Wall(slab, b, a, -0.05F, kKerb);
    surface.push_back(Ground(a, kKerb));
  }
  slab.Paint(top).Polygon(surface);
  std::vector<Vec3> points;
  for (const Vec2 corner : outline) {
    // Collider points are relative to the child object, which stands at the centre; mesh points
    // are in the city's own coordinates. Each corner gives a lower and an upper point, so four
    // corners make a body of eight points.
    points.push_back(Ground(corner - center, -0.2F));
    points.push_back(Ground(corner - center, kKerb));
  }
  Collider& collider = parent.AddChild("Block", Ground(center)).Add<Collider>();
  collider.shape = Collider::Shape::Hull;
  collider.points = std::move(points);
}

// What stops cars and cameras: a line `setBack` metres behind the building line, as tall as given.
void AddFrontage(Object& parent, const std::vector<Vec2>& outline, float setBack, float height) {
  std::vector<Vec2> loop = outline;
  loop.push_back(outline.front());
  // Uses the same offset as LineBlock plus the set-back, so that the collider follows the facades
  // when the pavement's width changes. The hull is solid, so it fills the block behind the line as
  // well.
  std::vector<Vec2> line = OffsetLine(loop, kPavement + setBack);
  line.pop_back();
  Vec2 center{0};
  for (const Vec2 corner : line) center += corner / float(line.size());
  std::vector<Vec3> points;
  for (const Vec2 corner : line) {
    points.push_back(Ground(corner - center, 0));
    points.push_back(Ground(corner - center, height));
  }
  Collider& collider = parent.AddChild("Frontage", Ground(center)).Add<Collider>();
  collider.shape = Collider::Shape::Hull;
  collider.points = std::move(points);
}

void AddDome(CityBuild& city, Object& parent, const MapLandmark& landmark) {
  // Nearly everything scales with the height. At 50 m the radius is 18 m, the drum ends at 22.5 m,
  // the dome rises from 23.3 to 44.9 m and the spike ends at 50 m.
  const float h = landmark.height, r = h * 0.36F;
  MeshBuilder& stone = city.solid.At(landmark.at, city.materials.plain);
  const Vec3 base = Ground(landmark.at);
  stone.Paint(Color::Hex(0xE6DCC6)).Tube(base, base + kUp * 2.5F, r * 1.45F, r * 1.45F, 24);
  stone.Paint(Color::Hex(0xD9CBB0)).Tube(base + kUp * 2.5F, base + kUp * (h * 0.45F), r, r, 24);
  stone.Paint(Color::Hex(0xC8A24A))
      .Tube(base + kUp * (h * 0.45F), base + kUp * (h * 0.45F + 0.8F), r * 1.06F, r * 1.06F, 24);
  city.solid.At(landmark.at, city.materials.glossy)
      .Paint(city.Paint("dome", Color::Hex(0x2F7FA8)))
      .Lathe(base + kUp * (h * 0.45F + 0.8F), kUp,
             {{r * 1.02F, 0},
              {r * 1.04F, r * 0.35F},
              {r * 0.95F, r * 0.65F},
              {r * 0.75F, r * 0.9F},
              {r * 0.45F, r * 1.08F},
              {r * 0.12F, r * 1.18F},
              {0, r * 1.2F}},
             24, 70);
  // Starts 0.8 m below the top of the dome, so that the spike is rooted in it.
  stone.Paint(Color::Hex(0xE0B84A)).Tube(base + kUp * (h * 0.45F + r * 1.2F), base + kUp * h, 0.25F, 0.05F, 6);
  // Four minarets.
  for (int i = 0; i < 4; ++i) {
    // The angles are 45, 135, 225 and 315 degrees. At 1.3 r the minarets stand on the base, which
    // reaches out to 1.45 r.
    const float angle = kPi / 4 + kPi / 2 * float(i);
    const Vec3 foot = base + Vec3(std::cos(angle), 0, std::sin(angle)) * (r * 1.3F);
    stone.Paint(Color::Hex(0xE6DCC6)).Tube(foot, foot + kUp * (h * 1.05F), 0.9F, 0.7F, 8);
    stone.Paint(Color::Hex(0xC8A24A)).Tube(foot + kUp * (h * 0.8F), foot + kUp * (h * 0.8F + 0.6F), 1.3F, 1.3F, 8);
    city.solid.At(landmark.at, city.materials.glossy)
        .Paint(city.Paint("dome", Color::Hex(0x2F7FA8)))
        .Tube(foot + kUp * (h * 1.05F), foot + kUp * (h * 1.25F), 0.85F, 0.02F, 8);
  }
  Collider& collider = parent.AddChild("Landmark", base).Add<Collider>();
  collider.shape = Collider::Shape::Cylinder;
  // The width is the base's diameter, twice 1.45 r. The cylinder is 6 m high and centred at 3 m,
  // so it stands on the ground; the parts above have no collider.
  collider.size = {r * 2.9F, 6, r * 2.9F};
  collider.center = {0, 3, 0};
}

void AddTower(CityBuild& city, Object& parent, const MapLandmark& landmark) {
  const float h = landmark.height;
  const Vec3 base = Ground(landmark.at);
  MeshBuilder& concrete = city.solid.At(landmark.at, city.materials.plain);
  const Color body = city.Paint("tower", Color::Hex(0xD8D2C4));
  concrete.Paint(Color::Hex(0xB9B1A2)).Box(base + kUp * 4.F, {16, 8, 16});
  concrete.Paint(body).Tube(base + kUp * 8.F, base + kUp * (h * 0.78F), 3.4F, 2.2F, 12);
  city.solid.At(landmark.at, city.materials.glossy)
      .Paint(Color::Hex(0x3E6C8E))
      .Ball(base + kUp * (h * 0.8F), {8, 4.5F, 8}, 16);
  concrete.Paint(body).Tube(base + kUp * (h * 0.8F + 3.5F), base + kUp * (h * 0.8F + 5), 6, 3, 12);
  concrete.Paint(Color::Hex(0xC0392B)).Tube(base + kUp * (h * 0.8F + 5), base + kUp * h, 0.5F, 0.12F, 6);
  // Only the podium gets a collider, with the same size and centre as its box; the shaft above it
  // has none.
  AddBoxCollider(parent.AddChild("Landmark", base), {0, 4, 0}, {16, 8, 16});
}

}  // namespace

// Entry point for the blocks, parks and landmarks of the map. For a block the slab, the buildings
// and the frontages all use the same outline, so a clearing shapes all three alike.
void BuildBlocks(CityBuild& city) {
  Object& solid = city.root.AddChild("Blocks");
  const Color pavement = city.Paint("pavement", Color::Hex(0xA8A194)),
              grass = city.Paint("grass", Color::Hex(0x6E8F47));
  for (const MapBlock& block : city.map.blocks) {
    if (glm::any(glm::lessThan(block.max - block.min, Vec2(6)))) continue;  // too small to stand on
    const std::vector<Vec2> outline = Outline(block);
    if (outline.size() < 3) continue;
    AddSlab(city, solid, outline, city.look.Style(block.style).pitchedRoof ? grass : pavement);
    LineBlock(city, block, outline);
    // Cars stop at the building line, or at a house's garden wall; a camera stops at the walls themselves.
    const BuildingStyle& style = city.look.Style(block.style);
    if (style.pitchedRoof) {
      AddFrontage(solid, outline, 0, 1.2F);
      AddFrontage(solid, outline, 3, float(block.lowestFloors) * style.floorHeight);
    } else {
      // The lowest floor count is used because each building draws its own. One floor of 3.2 m
      // would give too low a stop for a camera, so the height is at least 6 m.
      AddFrontage(solid, outline, 0, std::max(6.F, float(block.lowestFloors) * style.floorHeight));
    }
  }
  for (const MapArea& park : city.map.parks) {
    if (glm::any(glm::lessThan(park.size, Vec2(6)))) continue;
    const Vec2 half = park.size / 2.F;
    // Listed in the same clockwise order as in Outline, which AddSlab needs for its kerbs to face
    // outwards. A park gets no frontage.
    const std::vector<Vec2> outline{park.at + Vec2(-half.x, half.y), park.at + half, park.at + Vec2(half.x, -half.y),
                                    park.at - half};
    AddSlab(city, solid, outline, grass);
  }
  for (const MapLandmark& landmark : city.map.landmarks) {
    // Any kind other than this one becomes a tower.
    if (landmark.kind == "dome") {
      AddDome(city, solid, landmark);
    } else {
      AddTower(city, solid, landmark);
    }
  }
}

}  // namespace Tovra
