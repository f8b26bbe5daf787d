#include "content/missions/driving_test_yard.h"

#include <cmath>

#include "content/modes/scenery.h"
#include "platform/core/random.h"
#include "platform/paint/painter.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene.h"

namespace Tovra {
namespace {

// The asphalt reaches this far from the middle; a pavement runs from its kerb to the fence.
constexpr float kAsphalt = 65;
constexpr float kKerbHeight = 0.15F;
// The course's lane: north from the start, round a half circle and back south; its edge lines lie this far out.
constexpr float kLaneHalf = 7;
constexpr Vec2 kTurnCenter{21, 27};
constexpr float kTurnRadius = 21;

constexpr Color kTarmac = Color::Hex(0x4A4C52), kPaint = Color::Hex(0xF2F0E6), kYellow = Color::Hex(0xF2C230);
constexpr Color kConcrete = Color::Hex(0xC4BFB4), kKerbStone = Color::Hex(0xDAD6CC), kKerbRed = Color::Hex(0xC8402F);
constexpr Color kGrass = Color::Hex(0x6F8F4E), kSteel = Color::Hex(0x5E6B63);

Vec3 At(Vec2 place, float height = 0) { return {place.x, height, place.y}; }

// A flat band of paint from `from` to `to`.
void Stripe(MeshBuilder& mesh, Vec2 from, Vec2 to, float width, float height = 0.01F) {
  const Vec2 along = glm::normalize(to - from), side = Vec2(along.y, -along.x) * (width / 2);
  mesh.Quad(At(from - side, height), At(to - side, height), At(to + side, height), At(from + side, height));
}

void Dashes(MeshBuilder& mesh, Vec2 from, Vec2 to, float width, float dash, float gap) {
  const float length = glm::distance(from, to);
  const Vec2 along = (to - from) / length;
  for (float at = 0; at + dash <= length; at += dash + gap)
    Stripe(mesh, from + along * at, from + along * (at + dash), width);
}

// Points on the course's half circle, from its western end over the top to its eastern end.
Vec2 OnTurn(float radius, float degrees) {
  return kTurnCenter + Vec2(-std::cos(Radians(degrees)), std::sin(Radians(degrees))) * radius;
}

// Markings on the asphalt: the course's edge lines and its dashed middle round the turn, arrows, a zebra with
// its stop line, the start line, and bays on either side of the parking box.
void AddMarkings() {
  MeshBuilder paint;
  paint.Paint(kPaint);
  for (const float side : {-kLaneHalf, kLaneHalf}) {
    Stripe(paint, {side, -62}, {side, kTurnCenter.y}, 0.2F);
    Stripe(paint, {42 - side, kTurnCenter.y}, {42 - side, -30}, 0.2F);
    for (int i = 0; i < 24; ++i)
      Stripe(paint, OnTurn(kTurnRadius - side, float(i) * 7.5F), OnTurn(kTurnRadius - side, float(i + 1) * 7.5F), 0.2F);
  }
  for (int i = 0; i < 24; i += 2)
    Stripe(paint, OnTurn(kTurnRadius, float(i) * 7.5F), OnTurn(kTurnRadius, float(i + 1) * 7.5F), 0.15F);
  Dashes(paint, {42, kTurnCenter.y}, {42, -28}, 0.15F, 3, 3);
  Dashes(paint, {0, 17}, {0, kTurnCenter.y}, 0.15F, 3, 3);
  // The start line, chequered.
  for (int i = 0; i < 28; ++i) {
    for (int row = 0; row < 2; ++row) {
      if ((i + row) % 2) continue;
      paint.Floor({-kLaneHalf + 0.25F + float(i) * 0.5F, 0.01F, -52.25F + float(row) * 0.5F}, {0.5F, 0.5F});
    }
  }
  // Arrows straight on along the coned stretch.
  for (const float z : {-34.F, -4.F}) {
    Stripe(paint, {0, z}, {0, z + 3.2F}, 0.35F);
    paint.Polygon({At({0, z + 5}, 0.01F), At({0.7F, z + 3.2F}, 0.01F), At({-0.7F, z + 3.2F}, 0.01F)});
  }
  // A zebra where the coned stretch ends, and the line to stop at before it.
  Stripe(paint, {-kLaneHalf, 12.5F}, {kLaneHalf, 12.5F}, 0.45F);
  for (float x = -6.25F; x < 6.5F; x += 1.25F) paint.Floor({x, 0.01F, 16}, {0.6F, 4});
  // Bays beside the parking box, whose own lines the box draws.
  for (const float side : {-1.F, 1.F}) {
    for (int n = 1; n <= 3; ++n)
      Stripe(paint, {30 + side * (1.6F + 3.2F * float(n)), -51}, {30 + side * (1.6F + 3.2F * float(n)), -45}, 0.15F);
  }
  Stripe(paint, {30 - 11.2F, -51}, {30 + 11.2F, -51}, 0.15F);
  // The parallel bay's kerbside lane, in yellow.
  paint.Paint(kYellow);
  Stripe(paint, {-39.6F, -32}, {-39.6F, 12}, 0.15F);
  Object& markings = NewObject("Markings");
  AddMesh(markings, paint.Finish(), MakeMaterial({.doubleSided = true, .overlay = 2})).castsShadow = false;
}

// Grass round the yard, the asphalt inside its kerb, the pavement up to the fence, and a kerbed pavement beside
// the parallel bay.
void AddGround() {
  Object& ground = NewObject("Yard");
  AddBoxCollider(ground, {0, -1, 0}, {kYardFence * 6, 2, kYardFence * 6});
  MeshBuilder floor;
  floor.Paint(kGrass).Floor({0, -0.02F, 0}, {kYardFence * 6, kYardFence * 6});
  floor.Paint(kConcrete).Floor({0, 0, 0}, {kYardFence * 2, kYardFence * 2});
  floor.Paint(kTarmac).Floor({0, 0.01F, 0}, {kAsphalt * 2, kAsphalt * 2});
  // The gate's drive out to the road.
  floor.Paint(kTarmac).Floor({0, 0.005F, -kYardFence - 12}, {8, 24});
  AddMesh(ground, floor.Finish(), MakeMaterial({.gloss = 0.1F})).castsShadow = false;

  MeshBuilder kerbs;
  constexpr float k = kAsphalt;
  for (const auto& [center, size] : {std::pair{Vec2{0, k}, Vec2{k * 2 + 0.5F, 0.25F}},
                                     {Vec2{0, -k}, Vec2{k * 2 + 0.5F, 0.25F}},
                                     {Vec2{k, 0}, Vec2{0.25F, k * 2}},
                                     {Vec2{-k, 0}, Vec2{0.25F, k * 2}}}) {
    kerbs.Paint(kKerbStone).Box(At(center, kKerbHeight / 2), {size.x, kKerbHeight, size.y});
  }
  // The pavement of the parallel bay's street, red and white at its ends.
  kerbs.Paint(kConcrete).Box({-42.2F, kKerbHeight / 2, -10}, {4.6F, kKerbHeight, 44});
  for (float z = -32; z < 12; z += 1) {
    const bool end = z < -29 || z >= 9;
    kerbs.Paint(end && int(z + 40) % 2 ? kKerbRed : kKerbStone)
        .Box({-40.05F, kKerbHeight / 2 + 0.01F, z + 0.5F}, {0.3F, kKerbHeight + 0.02F, 0.98F});
  }
  AddMesh(NewObject("Kerbs"), kerbs.Finish(), MakeMaterial()).castsShadow = false;

  // Plane trees on that pavement, in square beds.
  MeshBuilder trees;
  for (const float z : {-27.F, -10.F, 7.F}) {
    Collider& trunk = NewObject("Tree", {-43, 0, z}).Add<Collider>();
    trunk.shape = Collider::Shape::Cylinder;
    trunk.size = {0.4F, 4, 0.4F};
    trunk.center = {0, 2, 0};
    // The crown, which keeps the chase camera out of the leaves but lets a car under it.
    Collider& crown = NewObject("Crown", {-43, 4.6F, z}).Add<Collider>();
    crown.shape = Collider::Shape::Sphere;
    crown.size = Vec3(3.6F);
    crown.viewOnly = true;
    trees.Paint(Color::Hex(0x5A4A3A)).Box({-43, kKerbHeight + 0.02F, z}, {1.4F, 0.04F, 1.4F});
    trees.Paint(Color::Hex(0x6B4A2E)).Tube({-43, kKerbHeight, z}, {-43, 3.4F, z}, 0.16F, 0.11F, 6);
    trees.Paint(Color::Hex(0x4F7F3A)).Ball({-43, 4.4F, z}, {1.9F, 1.7F, 1.9F}, 8);
    trees.Paint(Color::Hex(0x5E8C40)).Ball({-42.6F, 5.2F, z + 0.4F}, {1.2F, 1.1F, 1.2F}, 7);
  }
  AddMesh(NewObject("PavementTrees"), trees.Finish(), MakeMaterial());
}

// A grassed island inside the course's loop, with shrubs and a flagless pole, behind a kerb that a car bumps.
void AddIsland() {
  constexpr Vec2 kMiddle{20, -2}, kSize{16, 36};
  Object& island = NewObject("Island", At(kMiddle));
  // As high as its kerb stones, which a car mounts without catching its underside.
  AddBoxCollider(island, {0, 0.12F, 0}, {kSize.x, 0.24F, kSize.y});
  MeshBuilder mesh;
  for (float x = -kSize.x / 2; x < kSize.x / 2; x += 1) {
    for (const float z : {-kSize.y / 2, kSize.y / 2}) {
      mesh.Paint(int(x + 20) % 2 ? kKerbRed : kKerbStone).Box({x + 0.5F, 0.12F, z}, {0.98F, 0.24F, 0.3F});
    }
  }
  for (float z = -kSize.y / 2; z < kSize.y / 2; z += 1) {
    for (const float x : {-kSize.x / 2, kSize.x / 2}) {
      mesh.Paint(int(z + 40) % 2 ? kKerbRed : kKerbStone).Box({x, 0.12F, z + 0.5F}, {0.3F, 0.24F, 0.98F});
    }
  }
  mesh.Paint(Color::Hex(0x78A050)).Box({0, 0.1F, 0}, {kSize.x - 0.3F, 0.2F, kSize.y - 0.3F});
  RandomSource random(404);
  for (int i = 0; i < 14; ++i) {
    const Vec3 at{random.Range(-kSize.x / 2 + 1.5F, kSize.x / 2 - 1.5F), 0.2F,
                  random.Range(-kSize.y / 2 + 1.5F, kSize.y / 2 - 1.5F)};
    const float size = random.Range(0.6F, 1.1F);
    mesh.Paint(Lerp(Color::Hex(0x3F6F34), Color::Hex(0x6A8F3A), random.Value()))
        .Ball(at + Vec3{0, size * 0.5F, 0}, {size, size * 0.75F, size}, 7);
  }
  AddMesh(island, mesh.Finish(), MakeMaterial());
}

// A chain-link picture, tiled along the fence.
Picture WireMesh() {
  Painter painter(64, 64, kClear);
  const Color wire = Color::Hex(0xB8C0BC);
  painter.Line({{0, 0}, {64, 64}}, 2.5F, wire).Line({{64, 0}, {0, 64}}, 2.5F, wire);
  painter.Line({{-32, 32}, {32, 96}}, 2.5F, wire).Line({{32, -32}, {96, 32}}, 2.5F, wire);
  painter.Line({{32, -32}, {-32, 32}}, 2.5F, wire).Line({{96, 32}, {32, 96}}, 2.5F, wire);
  return painter.Finish();
}

// Posts and rails round the yard, wire between them, and a closed gate in the south side where the road leaves.
void AddFence() {
  constexpr float kHeight = 2.2F, kSpacing = 3.4F, f = kYardFence;
  for (const auto& [center, size] : {std::pair{Vec3{0, kHeight / 2, f}, Vec3{f * 2, kHeight, 0.3F}},
                                     {Vec3{0, kHeight / 2, -f}, Vec3{f * 2, kHeight, 0.3F}},
                                     {Vec3{f, kHeight / 2, 0}, Vec3{0.3F, kHeight, f * 2}},
                                     {Vec3{-f, kHeight / 2, 0}, Vec3{0.3F, kHeight, f * 2}}}) {
    AddBoxCollider(NewObject("Fence", center), kZero, size);
  }
  MeshBuilder steel, wire;
  steel.Paint(kSteel);
  const float posts = std::round(f * 2 / kSpacing);
  const float step = f * 2 / posts;
  for (const auto& [from, to] : {std::pair{Vec2{-f, -f}, Vec2{f, -f}},
                                 {Vec2{f, -f}, Vec2{f, f}},
                                 {Vec2{f, f}, Vec2{-f, f}},
                                 {Vec2{-f, f}, Vec2{-f, -f}}}) {
    const Vec2 along = (to - from) / (f * 2);
    for (int i = 0; i < int(posts); ++i) {
      const Vec2 a = from + along * (float(i) * step), b = a + along * step;
      const Vec2 middle = (a + b) / 2.F;
      // The gate: two pillars and a barred panel instead of wire.
      if (from.y == -f && std::abs(middle.x) < 5) continue;
      steel.Box(At(a, kHeight / 2), {0.09F, kHeight, 0.09F});
      const Rect uv{0, 0, step / 0.5F, (kHeight - 0.2F) / 0.5F};
      wire.Quad(At(a, kHeight), At(b, kHeight), At(b, 0.15F), At(a, 0.15F), uv);
    }
    // The rails, either side of the gate on the south.
    const Quat turn = AngleAxis(Degrees(std::atan2(along.x, along.y)), kUp);
    const bool gated = from.y == -f;
    for (const auto& [a, b] : gated ? std::vector<std::pair<Vec2, Vec2>>{{from, {-5, -f}}, {{5, -f}, to}}
                                    : std::vector<std::pair<Vec2, Vec2>>{{from, to}}) {
      const Vec2 middle = (a + b) / 2.F;
      const float length = glm::distance(a, b);
      steel.Box(At(middle, kHeight - 0.03F), {0.05F, 0.05F, length}, turn);
      steel.Box(At(middle, 0.15F), {0.04F, 0.04F, length}, turn);
    }
  }
  for (const float x : {-5.F, 5.F}) {
    steel.Paint(kConcrete).Box({x, 1.3F, -f}, {0.6F, 2.6F, 0.6F}).Paint(kSteel);
    steel.Box({x, 2.65F, -f}, {0.75F, 0.1F, 0.75F});
  }
  steel.Paint(Color::Hex(0x4C5A52)).Box({0, 0.2F, -f}, {9.4F, 0.08F, 0.08F}).Box({0, 2.05F, -f}, {9.4F, 0.08F, 0.08F});
  for (float x = -4.5F; x <= 4.6F; x += 0.3F) steel.Box({x, 1.12F, -f}, {0.04F, 1.86F, 0.04F});
  Object& fence = NewObject("FenceSteel");
  AddMesh(fence, steel.Finish(), MakeMaterial({.gloss = 0.35F}));
  AddMesh(NewObject("FenceWire"), wire.Finish(),
          MakeMaterial({.texture = WireMesh(), .blend = Blend::Transparent, .doubleSided = true}))
      .castsShadow = false;
}

// Lamps along the fence, their arms reaching over the asphalt.
void AddLamps() {
  constexpr float kPostHeight = 7, kInside = kYardFence - 1.6F;
  MeshBuilder mesh;
  Object& posts = NewObject("LampPosts");
  posts.layer = kIgnoreRaycastLayer;
  const Color grey = Color::Hex(0x3A3C40);
  for (const float along : {-48.F, -16.F, 16.F, 48.F}) {
    for (const Vec2 side : {Vec2{0, 1}, Vec2{0, -1}, Vec2{1, 0}, Vec2{-1, 0}}) {
      const Vec2 foot = side * kInside + Vec2(side.y, -side.x) * along, inward = -side;
      Collider& post = posts.AddChild("Post", At(foot)).Add<Collider>();
      post.shape = Collider::Shape::Cylinder;
      post.size = {0.3F, 4, 0.3F};
      post.center = {0, 2, 0};
      mesh.Paint(grey).Tube(At(foot), At(foot, kPostHeight + 0.2F), 0.13F, 0.08F, 6);
      mesh.Box(At(foot + inward * 0.8F, kPostHeight + 0.1F), {0.09F, 0.09F, 1.7F},
               AngleAxis(Degrees(std::atan2(inward.x, inward.y)), kUp));
      mesh.Paint(Color::Hex(0xEDE6D6)).Box(At(foot + inward * 1.6F, kPostHeight), {0.5F, 0.16F, 0.5F});
    }
  }
  AddMesh(posts, mesh.Finish(), MakeMaterial());
}

// One floor of one bay: a window with its frame and sill over a clear wall.
Picture Windows() {
  Painter painter(128, 128, kClear);
  painter.Box({22, 26, 84, 70}, Color::Hex(0xE9E4D8));
  painter.Gradient({27, 31, 74, 60}, Color::Hex(0x9FB9C9), Color::Hex(0x3C5566));
  painter.Box({62, 31, 4, 60}, Color::Hex(0xE9E4D8));
  painter.Box({18, 96, 92, 6}, Color::Hex(0xCFC8B8));
  return painter.Finish();
}

Picture OfficeSign() {
  Painter painter(1024, 160, Color::Hex(0x15507A));
  painter.Box({8, 8, 1008, 144}, Color::Hex(0xF2F2EE), 12).Box({16, 16, 992, 128}, Color::Hex(0x15507A), 8);
  painter.Write("مرکز آزمون رانندگی", {40, 16, 944, 128}, 84, kWhite);
  return painter.Finish();
}

// A box of walls, the windows' picture tiled over them at `bay` metres each way.
void AddBlock(MeshBuilder& walls, MeshBuilder& roofs, Vec2 low, Vec2 high, float height, Color wall, float bay) {
  const Vec2 corners[4] = {{low.x, low.y}, {high.x, low.y}, {high.x, high.y}, {low.x, high.y}};
  walls.Paint(wall);
  for (int i = 0; i < 4; ++i) {
    const Vec2 left = corners[i], right = corners[(i + 1) % 4];
    const Rect uv{0, 0, std::round(glm::distance(left, right) / bay), std::round(height / bay)};
    walls.Quad(At(left, height), At(right, height), At(right, 0), At(left, 0), uv);
  }
  const Vec2 middle = (low + high) / 2.F, size = high - low;
  roofs.Paint(wall.Scaled(0.8F)).Box(At(middle, height + 0.15F), {size.x + 0.3F, 0.3F, size.y + 0.3F});
}

// The examiners' two-storey office in the north-west corner, its sign on the roof and a canopy over the door, and a
// gatekeeper's booth outside the gate.
void AddBuildings(const SharedMaterial& windows) {
  MeshBuilder walls, solid;
  constexpr Vec2 kLow{-60, 47}, kHigh{-36, 61};
  AddBlock(walls, solid, kLow, kHigh, 7.2F, Color::Hex(0xE4D9C4), 3.6F);
  Object& office = NewObject("Office", At((kLow + kHigh) / 2.F));
  AddBoxCollider(office, {0, 3.6F, 0}, {kHigh.x - kLow.x, 7.2F, kHigh.y - kLow.y});
  // The door under its canopy, steps and two planters.
  solid.Paint(Color::Hex(0x2E3A44)).Box({-48, 1.2F, kLow.y - 0.02F}, {2.6F, 2.4F, 0.1F});
  solid.Paint(Color::Hex(0xF2F0E6)).Box({-48, 2.9F, kLow.y - 1.4F}, {5.2F, 0.2F, 2.8F});
  for (const float x : {-50.3F, -45.7F})
    solid.Paint(kSteel).Tube({x, 0, kLow.y - 2.6F}, {x, 2.8F, kLow.y - 2.6F}, 0.07F, 0.07F, 6);
  solid.Paint(kConcrete).Box({-48, 0.09F, kLow.y - 1.2F}, {4.4F, 0.18F, 2.4F});
  for (const float x : {-52.F, -44.F}) {
    solid.Paint(Color::Hex(0x9A8F80)).Box({x, 0.3F, kLow.y - 1}, {1, 0.6F, 1});
    solid.Paint(Color::Hex(0x4F7A3A)).Ball({x, 0.95F, kLow.y - 1}, {0.6F, 0.55F, 0.6F}, 7);
  }
  // The sign's frame on the roof, facing the yard.
  for (const float x : {-55.F, -41.F}) solid.Paint(kSteel).Box({x, 8.3F, kLow.y + 1}, {0.12F, 2.2F, 0.12F});
  // The booth: a glazed cabin under a flat roof beside the drive out.
  constexpr Vec3 kBooth{8, 0, -kYardFence - 5};
  solid.Paint(Color::Hex(0xE8E4DA)).Box(kBooth + Vec3{0, 0.5F, 0}, {2.6F, 1, 2.6F});
  solid.Paint(Color::Hex(0x35505F)).Box(kBooth + Vec3{0, 1.6F, 0}, {2.5F, 1.2F, 2.5F});
  solid.Paint(Color::Hex(0xE8E4DA)).Box(kBooth + Vec3{0, 2.35F, 0}, {2.6F, 0.3F, 2.6F});
  solid.Paint(kYellow).Box(kBooth + Vec3{0, 2.6F, 0}, {3.2F, 0.2F, 3.2F});
  AddBoxCollider(NewObject("Booth", kBooth), {0, 1.3F, 0}, {2.6F, 2.6F, 2.6F});
  AddMesh(NewObject("OfficeWalls"), walls.Finish(), windows);
  AddMesh(NewObject("OfficeParts"), solid.Finish(), MakeMaterial({.gloss = 0.2F}));

  MeshBuilder sign;
  sign.Quad({-55.5F, 9.5F, kLow.y + 0.9F}, {-40.5F, 9.5F, kLow.y + 0.9F}, {-40.5F, 7.2F, kLow.y + 0.9F},
            {-55.5F, 7.2F, kLow.y + 0.9F});
  const Picture picture = OfficeSign();
  AddMesh(NewObject("OfficeSign"), sign.Finish(), MakeMaterial({.texture = picture, .doubleSided = true})).castsShadow =
      false;
}

// Trees on the grass round the fence, and blocks of flats further out, so that the yard stands at a town's edge.
void AddSurroundings(const SharedMaterial& windows) {
  RandomSource random(1402);
  MeshBuilder trees;
  for (int i = 0; i < 90; ++i) {
    const float angle = random.Range(0, 2 * kPi), reach = random.Range(kYardFence + 5, kYardFence + 26);
    Vec2 foot{std::cos(angle), std::sin(angle)};
    foot *= reach / std::max(std::abs(foot.x), std::abs(foot.y));  // a square ring round the fence
    if (std::abs(foot.x) < 14 && foot.y < 0) continue;             // clear of the drive out
    const float height = random.Range(4.5F, 8);
    trees.Paint(Color::Hex(0x6B4A2E)).Tube(At(foot), At(foot, height * 0.5F), 0.25F, 0.17F, 5);
    trees.Paint(Lerp(Color::Hex(0x3F6F34), Color::Hex(0x6E9440), random.Value()))
        .Ball(At(foot, height * 0.68F), Vec3(height * 0.3F, height * 0.34F, height * 0.3F), 7);
  }
  AddMesh(NewObject("Trees"), trees.Finish(), MakeMaterial());

  MeshBuilder walls, roofs;
  const Color tones[] = {Color::Hex(0xD9C7A8), Color::Hex(0xCDB89A), Color::Hex(0xE0D5C2), Color::Hex(0xBFA98C)};
  for (int i = 0; i < 14; ++i) {
    const float along = -150 + float(i % 7) * 50 + random.Range(-8, 8), out = random.Range(128, 160);
    const Vec2 middle = i < 7 ? Vec2{along, out} : Vec2{(i % 2 ? out : -out), along * 0.8F};
    const Vec2 half = i < 7 ? Vec2{random.Range(9, 16), 6} : Vec2{6, random.Range(9, 16)};
    AddBlock(walls, roofs, middle - half, middle + half, 3.6F * float(random.RangeInt(3, 8)), random.Pick(tones), 3.6F);
  }
  AddMesh(NewObject("Flats"), walls.Finish(), windows).castsShadow = false;
  AddMesh(NewObject("FlatRoofs"), roofs.Finish(), MakeMaterial()).castsShadow = false;

  // Tyre stacks in the corners that the course leaves free.
  for (const Vec3 at : {Vec3{60, 0, -60}, {58.5F, 0, -60.5F}, {60, 0, 60}, {-60, 0, -60}}) AddTyreStack(at);
}

}  // namespace

void BuildDrivingTestYard() {
  AddGround();
  AddMarkings();
  AddIsland();
  AddFence();
  AddLamps();
  const SharedMaterial windows = MakeMaterial({.texture = Windows(), .decal = true});
  AddBuildings(windows);
  AddSurroundings(windows);
}

}  // namespace Tovra
