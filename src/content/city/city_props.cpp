/*
 * Fills the streets with things to steer round: sign gantries, cones, lamps, poplars and trees.
 * What is drawn goes into the city's merged chunks, while what a car or the camera meets becomes a
 * collider under one "Posts" object, which BuildProps has to add before anything else because the
 * helpers look it up by name. The helpers share `city.random`, so one draw more or less changes
 * the look and place of everything planted after it.
 */
#include "content/city/city_parts.h"
#include "platform/paint/painter.h"
#include "platform/physics/collider.h"
#include "platform/scene/layers.h"

namespace Tovra {
namespace {

// In metres. kArm is how far a lamp's head hangs out from its post, kPoolSize the side of the
// square that its light is drawn on.
constexpr float kLampHeight = 7.5F, kArm = 1.7F, kPoolSize = 15;

// A post or a trunk that a car runs into.
void AddPost(CityBuild& city, Vec2 at, float diameter, float height) {
  // The result of FindChild is used unchecked, so "Posts" must exist by now.
  Collider& post = city.root.FindChild("Posts")->AddChild("Post", Ground(at)).Add<Collider>();
  post.shape = Collider::Shape::Cylinder;
  post.size = {diameter, height, diameter};
  // The cylinder is centred on its own middle, so half the height lifts its foot to the ground.
  post.center = {0, height / 2, 0};
}

// Foliage that hides the car from the chase camera, but that cars and walkers pass under.
void AddCrown(CityBuild& city, Vec3 middle, float radius, float height) {
  Collider& leaves = city.root.FindChild("Posts")->AddChild("Crown", middle).Add<Collider>();
  leaves.shape = Collider::Shape::Capsule;
  // A capsule is never shorter than it is wide. AddTree passes a height of 0 and so gets a ball:
  // at size 1 it is 3.8 m each way.
  leaves.size = {radius * 2, std::max(height, radius * 2), radius * 2};
  leaves.viewOnly = true;
}

// All but the trunk's collider height scales with `size`. The leaves' colour is drawn once, before
// the loop, so that a tree keeps it when its near mesh gives way to the far one.
void AddTree(CityBuild& city, Vec2 at, float size) {
  AddPost(city, at, 0.4F * size, 3);
  AddCrown(city, Ground(at, 0.1F + 3.6F * size), 1.9F * size, 0);
  const Vec3 foot = Ground(at, 0.1F);
  const Color trunk = city.Paint("trunk", Color::Hex(0x6A4A32));
  const Color leaves =
      Lerp(city.Paint("foliage", Color::Hex(0x4F7A3A)), Color::Hex(0x8AA040), city.random.Range(0, 0.45F));
  // Fewer sides from afar.
  for (const auto& [mesh, sides] : {std::pair(&city.props.Near(at, city.materials.plain), 8),
                                    std::pair(&city.props.Far(at, city.materials.plain), 6)}) {
    // The trunk has 5 sides near and 3 afar, the fewest that still make a tube, so the far count
    // cannot go below 6 here.
    mesh->Paint(trunk).Tube(foot, foot + kUp * (2.4F * size), 0.2F * size, 0.12F * size, sides - 3);
    mesh->Paint(leaves).Ball(foot + kUp * (3.6F * size), Vec3(2.1F, 2.0F, 2.1F) * size, sides);
  }
}

// A tall, narrow poplar, as they stand in rows between the fields along a road out of town.
void AddPoplar(CityBuild& city, Vec2 at, float size) {
  AddPost(city, at, 0.3F * size, 3);
  // At size 1 the capsule is 1.8 m wide and reaches from 1.3 m to 7.9 m above the ground, so cars
  // pass beneath it.
  AddCrown(city, Ground(at, 4.6F * size), 0.9F * size, 6.6F * size);
  const Vec3 foot = Ground(at);
  const Color trunk = city.Paint("trunk", Color::Hex(0x6A4A32));
  const Color leaves =
      Lerp(Color::Hex(0x3E6A32), city.Paint("foliage", Color::Hex(0x4F7A3A)), city.random.Range(0, 0.8F));
  for (const auto& [mesh, sides] : {std::pair(&city.props.Near(at, city.materials.plain), 6),
                                    std::pair(&city.props.Far(at, city.materials.plain), 4)}) {
    mesh->Paint(trunk).Tube(foot, foot + kUp * (1.6F * size), 0.14F * size, 0.1F * size, sides - 1);
    mesh->Paint(leaves).Ball(foot + kUp * (4.6F * size), Vec3(1.05F, 3.6F, 1.05F) * size, sides);
  }
}

// A post at `foot` with an arm that reaches toward `over`, and the pool of light it casts there at night.
void AddLamp(CityBuild& city, Vec2 foot, const std::vector<Vec2>& over) {
  // The collider ends at 4 m, though the post is drawn up to 7.8 m.
  AddPost(city, foot, 0.3F, 4);
  const Color post = city.Paint("lampPost", Color::Hex(0x3A3C40));
  // From afar the post has fewer sides.
  city.props.Near(foot, city.materials.plain)
      .Paint(post)
      .Tube(Ground(foot), Ground(foot, kLampHeight + 0.3F), 0.14F, 0.09F, 5);
  city.props.Far(foot, city.materials.plain)
      .Paint(post)
      .Tube(Ground(foot), Ground(foot, kLampHeight + 0.3F), 0.14F, 0.09F, 3);
  for (const Vec2 reach : over) {
    // The head hangs kArm from the post on the way to `reach`. The lower bound on the distance
    // keeps a `reach` that falls on the post from dividing by zero; the head then stays at the
    // post.
    const Vec2 head = foot + (reach - foot) * (kArm / std::max(glm::distance(reach, foot), 0.01F));
    const Vec3 middle = Ground((foot + head) / 2.F, kLampHeight + 0.15F);
    // The arm's long side is the box's own Z, so it is turned by a map heading: atan2(x, z), 0
    // along +Z.
    city.props.At(foot, city.materials.plain)
        .Paint(post)
        .Box(middle, {0.1F, 0.1F, kArm}, AngleAxis(Degrees(std::atan2(head.x - foot.x, head.y - foot.y)), kUp));
    city.props.At(foot, city.materials.glowing)
        .Paint(Color::Hex(0xEDE6D6))
        .Box(Ground(head, kLampHeight), {0.5F, 0.18F, 0.5F});
    // The pool lies three tenths of the way from the head to `reach`, 2 cm up so that it does not
    // flicker against the road. With a head 1.7 m from the post and `reach` at 11 m, its middle is
    // 4.5 m out.
    city.night.At(head, city.materials.pools)
        .Paint(kWhite)
        .Floor(Ground(head + (reach - head) * 0.3F, 0.02F), Vec2(kPoolSize));
  }
}

// Lines one road with lamps, then with poplars on a highway or ramp, or with trees on an avenue.
// Places are measured along the trimmed centre line and looked up on lines offset from it.
void LineRoad(CityBuild& city, const MapRoad& road) {
  const CityMap& map = city.map;
  const float half = road.Width(map.laneWidth) / 2;
  // The extra 5 m keeps lamps and trees back from crossings, and from bends and road ends too,
  // where the radius is 0. A road too short for that gets nothing.
  const std::vector<Vec2> line =
      TrimLine(road.path, map.JunctionRadius(road.from) + 5, map.JunctionRadius(road.to) + 5);
  if (line.size() < 2) return;
  const bool highway = road.kind == "highway";
  const float spacing = highway ? 45 : road.kind == "avenue" ? 28 : 34;
  // Posts stand 0.9 m outside the road's edge. The "kerb" lines run 1 m inside it and only give
  // the arms something to point at.
  const std::vector<Vec2> right = OffsetLine(line, half + 0.9F), left = OffsetLine(line, -half - 0.9F);
  const std::vector<Vec2> rightKerb = OffsetLine(line, half - 1), leftKerb = OffsetLine(line, -half + 1);
  float length = 0;
  for (size_t i = 1; i < line.size(); ++i) length += glm::distance(line[i - 1], line[i]);
  // The last piece takes whatever distance is left and clamps it. That matters on the inside of a
  // bend, where an offset line is shorter than the centre line that `length` was measured on.
  const auto pointOn = [](const std::vector<Vec2>& path, float along) {
    for (size_t i = 1; i < path.size(); ++i) {
      const float piece = glm::distance(path[i - 1], path[i]);
      if (along <= piece || i + 1 == path.size())
        return path[i - 1] + (path[i] - path[i - 1]) * Clamp01(along / std::max(piece, 1e-6F));
      along -= piece;
    }
    return path.back();
  };
  // On a street 100 m long with lamps every 34 m, the right side gets them at 17, 51 and 85 m and
  // the left at 34 and 68; the next would be at 102, past the end.
  for (float at = spacing / 2; at < length; at += spacing) {
    if (highway) {
      // On the median, lighting both ways.
      AddLamp(city, pointOn(line, at), {pointOn(rightKerb, at), pointOn(leftKerb, at)});
      continue;
    }
    // Both sides, staggered.
    AddLamp(city, pointOn(right, at), {pointOn(rightKerb, at)});
    if (at + spacing / 2 < length)
      AddLamp(city, pointOn(left, at + spacing / 2), {pointOn(leftKerb, at + spacing / 2)});
  }
  if (highway || road.kind == "ramp") {
    // Poplars in broken rows along both verges, clear of the lamps and the cars' run-off.
    const float out = half + (highway ? 8.F : 6.F);
    const std::vector<Vec2> rightRow = OffsetLine(line, out), leftRow = OffsetLine(line, -out);
    for (float at = 6; at < length - 6; at += 8) {
      for (const std::vector<Vec2>* row : {&rightRow, &leftRow}) {
        if (city.random.Chance(0.72F))
          AddPoplar(city, pointOn(*row, at + city.random.Range(-1.5F, 1.5F)), city.random.Range(0.8F, 1.25F));
      }
    }
  }
  if (road.kind != "avenue") return;
  const std::vector<Vec2> rightTrees = OffsetLine(line, half + 2.6F), leftTrees = OffsetLine(line, -half - 2.6F);
  // Trees fall midway between the staggered lamps. On an avenue lamps come at 14, 28, 42 m on
  // alternate sides and trees at 7, 21, 35 on both, so a tree is 7 m along from the nearest lamp.
  for (float at = spacing / 4; at < length; at += spacing / 2) {
    AddTree(city, pointOn(rightTrees, at), city.random.Range(0.8F, 1.1F));
    AddTree(city, pointOn(leftTrees, at), city.random.Range(0.8F, 1.1F));
  }
}

Picture DirectionBoard(const std::string& text) {
  // Four times as wide as high, as AddGantry hangs it, so that the letters are not stretched.
  Painter painter(512, 128, Color::Hex(0x0E6B3A));
  // The white box shows only as a frame 5 pixels wide round the green one painted over it.
  painter.Box({6, 6, 500, 116}, Color::Hex(0xF2F2EE), 10).Box({11, 11, 490, 106}, Color::Hex(0x0E6B3A), 8);
  painter.Write(text, {24, 14, 464, 100}, 60, kWhite);
  return painter.Finish();
}

// Legs either side of the road, a beam across it and a board each way.
void AddGantry(CityBuild& city, const MapSign& sign) {
  const Vec2 ahead{std::sin(Radians(sign.heading)), std::cos(Radians(sign.heading))}, across = RightOf(ahead);
  const float half = sign.width / 2, top = 6.8F;
  MeshBuilder& steel = city.solid.At(sign.at, city.materials.plain).Paint(Color::Hex(0x8C9096));
  for (const float side : {-1.F, 1.F}) {
    const Vec2 foot = sign.at + across * (side * half);
    steel.Tube(Ground(foot), Ground(foot, top + 0.4F), 0.22F, 0.18F, 8);
    AddPost(city, foot, 0.44F, 4);
  }
  // The beam's long side is its own Z, which the heading alone would lay along the road; 90
  // degrees more lays it across.
  steel.Box(Ground(sign.at, top), {0.35F, 0.5F, sign.width}, AngleAxis(sign.heading + 90, kUp));
  // A sign 20 m wide gets boards of 8.4 by 2.1 m. From about 21.4 m on, the width stays at 9 m.
  const float boardWidth = std::min(sign.width * 0.42F, 9.F), boardHeight = boardWidth / 4;
  for (const auto& [text, facing] : {std::pair(sign.text, 1.F), std::pair(sign.back, -1.F)}) {
    if (text.empty()) continue;
    // The board hangs over the lanes of its own traffic, which keeps right.
    const Vec2 middle = sign.at + across * (facing * sign.width * 0.22F) - ahead * (facing * 0.25F);
    // Turned round with the board, so that the writing runs left to right for the traffic it
    // faces.
    const Vec2 right = across * (facing * boardWidth / 2);
    const Picture picture = DirectionBoard(text);
    city.solid.At(sign.at, MakeMaterial({.texture = picture}))
        .Paint(kWhite)
        .Quad(Ground(middle - right, top + boardHeight / 2), Ground(middle + right, top + boardHeight / 2),
              Ground(middle + right, top - boardHeight / 2), Ground(middle - right, top - boardHeight / 2));
  }
}

}  // namespace

void BuildProps(CityBuild& city) {
  // Posts stop a car, but the traffic drivers' rays see past them, as they do past kerbs, to the road ahead.
  city.root.AddChild("Posts").layer = kIgnoreRaycastLayer;
  for (const MapSign& sign : city.map.signs) AddGantry(city, sign);
  // Cones round the middle of each ring painted on a drift lot.
  for (const MapArea& lot : city.map.lots) {
    if (lot.kind != "drift") continue;
    const Quat turn = AngleAxis(lot.heading, kUp);
    // 0.21 of the whole width is the 0.42 of half the width at which AddLot paints its rings; the
    // two must change together or the cones leave the middles.
    for (const float x : {-lot.size.x * 0.21F, lot.size.x * 0.21F}) {
      for (int i = 0; i < 6; ++i) {
        const float angle = 2 * kPi * float(i) / 6;
        const Vec2 place = lot.at + Flat(turn * Vec3(x + 1.6F * std::cos(angle), 0, 1.6F * std::sin(angle)));
        MeshBuilder& cone = city.props.At(place, city.materials.plain);
        cone.Paint(Color::Hex(0xF05A14)).Tube(Ground(place), Ground(place, 0.7F), 0.2F, 0.03F, 8);
        // The white band must be a little wider than the cone to show. At 0.32 m up the cone's
        // radius is about 0.122 m and the band's 0.125; at 0.44 m they are 0.093 and 0.105.
        cone.Paint(Color::Hex(0xF2F2F2)).Tube(Ground(place, 0.32F), Ground(place, 0.44F), 0.125F, 0.105F, 8);
      }
    }
  }
  for (const MapRoad& road : city.map.roads) LineRoad(city, road);
  for (const Vec2 tree : city.map.trees) AddTree(city, tree, city.random.Range(0.9F, 1.5F));
  for (const MapArea& park : city.map.parks) {
    // A grid 11 m apart with each place shifted by up to 3 m, so neighbours stay at least 5 m
    // apart and no trunk leaves the park. A park 40 m wide has columns at -14, -3 and 8.
    for (float x = -park.size.x / 2 + 6; x < park.size.x / 2 - 4; x += 11) {
      for (float z = -park.size.y / 2 + 6; z < park.size.y / 2 - 4; z += 11) {
        if (city.random.Chance(0.55F)) {
          AddTree(city, park.at + Vec2(x + city.random.Range(-3, 3), z + city.random.Range(-3, 3)),
                  city.random.Range(0.9F, 1.6F));
        }
      }
    }
  }
}

}  // namespace Tovra
