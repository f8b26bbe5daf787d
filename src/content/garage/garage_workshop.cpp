/*
 * Builds the room from generated meshes and painted pictures, then dims the scene's daylight to
 * suit it. Each part collects its shapes in a MeshBuilder, and the local helper `part` turns them
 * into a child of one Workshop object with a material of its own. Positions are in metres from the
 * stand at the origin. The daylight comes last and is optional: without it the room is still
 * complete.
 */
#include "content/garage/garage_workshop.h"

#include "platform/paint/painter.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace Tovra {
namespace {

constexpr float kHalf = 13, kHeight = 7;  // metres: the room, round the stand at its centre

// The dark lines lie on two edges only, because the neighbouring copy supplies the other two; the
// fainter pair halves the picture.
Picture FloorTiles() {
  Painter painter(128, 128, Color::Hex(0x5E6066));
  painter.Box({0, 0, 128, 2}, Color::Hex(0x4A4C52)).Box({0, 0, 2, 128}, Color::Hex(0x4A4C52));
  painter.Box({64, 0, 1, 128}, Color::Hex(0x55575C)).Box({0, 64, 128, 1}, Color::Hex(0x55575C));
  return painter.Finish();
}

// The stripe ends at 166, where the dark base starts, and the base ends at 256, the picture's
// edge. The joints stop at the stripe and lie 128 apart, which stays even where two copies meet.
Picture WallPanels() {
  Painter painter(256, 256, Color::Hex(0xD6D2CA));
  painter.Box({0, 0, 256, 60}, Color::Hex(0xC9C4BA));
  painter.Box({0, 150, 256, 16}, Color::Hex(0xFFA800));
  painter.Box({0, 166, 256, 90}, Color::Hex(0x3A3D44));
  for (const float x : {0.F, 128.F}) painter.Box({x, 0, 2, 150}, Color::Hex(0xB8B3A8));
  return painter.Finish();
}

Picture RollerDoor() {
  Painter painter(128, 128, Color::Hex(0x8C9096));
  for (int y = 0; y < 128; y += 8) painter.Box({0, float(y), 128, 2}, Color::Hex(0x6E7278));
  return painter.Finish();
}

Picture Sign() {
  Painter painter(512, 128, Color::Hex(0x1C1E22));
  painter.Box({6, 6, 500, 116}, Color::Hex(0x26292E), 10);
  painter.Write("گاراژ و تیونینگ", {20, 10, 472, 108}, 64, Color::Hex(0xFFA800));
  return painter.Finish();
}

// A wall seen from the room, from `left` to `right`.
void Wall(MeshBuilder& mesh, Vec3 left, Vec3 right, float height, float repeat) {
  // `repeat` is the length that one picture covers: a wall of 26 m with a repeat of 6 shows it 26
  // / 6 = 4.33 times. Upwards it is stretched once over the height.
  const float width = Distance(left, right);
  mesh.Quad(left + kUp * height, right + kUp * height, right, left, {0, 0, width / repeat, 1});
}

}  // namespace

void AddWorkshop() {
  Object& room = NewObject("Workshop");
  const auto part = [&](const std::string& name, MeshBuilder& mesh, Material material, bool shadow = false) {
    AddMesh(room.AddChild(name), mesh.Finish(), MakeMaterial(std::move(material))).castsShadow = shadow;
  };

  MeshBuilder floor;
  // 6.5 copies over 26 m make one copy 4 m wide, so the tile joints lie 2 m apart.
  floor.Floor(kZero, Vec2(2 * kHalf), {0, 0, kHalf / 2, kHalf / 2});
  part("Floor", floor, {.color = Color::Hex(0x9A9A9A), .texture = FloorTiles(), .gloss = 0.35F, .overlay = 1});

  MeshBuilder walls;
  // The corners go round so that each is the left end of its wall, seen from inside, and the next
  // one the right end. The remainder leads the fourth wall back to corner 0.
  const Vec3 corners[] = {{-kHalf, 0, kHalf}, {kHalf, 0, kHalf}, {kHalf, 0, -kHalf}, {-kHalf, 0, -kHalf}};
  for (int i = 0; i < 4; ++i) Wall(walls, corners[i], corners[(i + 1) % 4], kHeight, 6);
  part("Walls", walls, {.texture = WallPanels()});

  MeshBuilder ceiling;
  ceiling.Paint(Color::Hex(0x2B2D32))
      .Quad({-kHalf, kHeight, kHalf}, {kHalf, kHeight, kHalf}, {kHalf, kHeight, -kHalf}, {-kHalf, kHeight, -kHalf});
  part("Ceiling", ceiling, {});

  // Light panels overhead, and the lamps they stand for.
  MeshBuilder panels;
  for (const float x : {-4.F, 0.F, 4.F}) {
    for (const float z : {-4.F, 4.F}) {
      panels.Quad({x - 1.4F, kHeight - 0.05F, z + 0.4F}, {x + 1.4F, kHeight - 0.05F, z + 0.4F},
                  {x + 1.4F, kHeight - 0.05F, z - 0.4F}, {x - 1.4F, kHeight - 0.05F, z - 0.4F});
    }
  }
  part("LightPanels", panels, {.color = Color::Hex(0xFFF6E6), .emission = Color::Hex(0xFFF1D8), .unlit = true});
  for (const Vec3 place : {Vec3(-4, 6.5F, -4), Vec3(4, 6.5F, -4), Vec3(-4, 6.5F, 4), Vec3(4, 6.5F, 4)}) {
    auto& lamp = room.AddChild("Lamp", place).Add<Light>();
    lamp.kind = Light::Kind::Point;
    lamp.color = Color::Hex(0xFFE9C8);
    lamp.intensity = 0.5F;
    lamp.range = 14;
  }

  // The turntable, with a ring of light round it.
  const auto disc = [](MeshBuilder& mesh, float inner, float outer, float height) {
    // The 48 quads turn 7.5 degrees each; with an inner radius of 0, as for the table, they narrow
    // to triangles.
    for (int i = 0; i < 48; ++i) {
      const float a = -2 * kPi * float(i) / 48, b = -2 * kPi * float(i + 1) / 48;
      const Vec3 da(std::cos(a), 0, std::sin(a)), db(std::cos(b), 0, std::sin(b)), up(0, height, 0);
      mesh.Quad(up + da * outer, up + db * outer, up + db * inner, up + da * inner);
    }
  };
  MeshBuilder table;
  table.Paint(Color::Hex(0x26282C));
  disc(table, 0, 3.3F, 0.01F);
  part("Turntable", table, {.gloss = 0.6F, .overlay = 2});
  MeshBuilder ring;
  // The ring lies 2 mm above the table, as the table lies 1 cm above the floor, and the overlay
  // numbers climb in the same order.
  disc(ring, 3.3F, 3.45F, 0.012F);
  part("TurntableRing", ring,
       {.color = Color::Hex(0x6A3E00), .emission = Color::Hex(0x7A4A00), .unlit = true, .overlay = 3});

  // A roller door, a sign, and what a workshop keeps by its walls.
  MeshBuilder door;
  Wall(door, {-4, 0.01F, kHalf - 0.02F}, {4, 0.01F, kHalf - 0.02F}, 4.5F, 8);
  part("Door", door, {.texture = RollerDoor(), .gloss = 0.3F});
  MeshBuilder sign;
  // This wall is seen looking the other way, so its left end has the greater x; exchanged ends
  // would mirror the writing. A repeat equal to the width of 7 shows the picture exactly once.
  Wall(sign, {3.5F, 5, -kHalf + 0.03F}, {-3.5F, 5, -kHalf + 0.03F}, 1.6F, 7);
  const Picture signPicture = Sign();
  part("Sign", sign, {.texture = signPicture, .emission = Color::Hex(0x905000), .emissionTexture = signPicture});

  MeshBuilder things;
  for (const float z : {-8.F, -4.5F, 4.5F, 8.F}) {
    // Tyre stacks.
    for (int i = 0; i < 4; ++i) {
      // A step of 0.26 for tyres 0.25 high leaves a gap of 1 cm; the top one ends at 3 * 0.26 +
      // 0.25 = 1.03 m.
      const Vec3 foot{-kHalf + 0.8F, 0.26F * float(i), z};
      things.Paint(Color::Hex(0x1A1A1C)).Tube(foot, foot + kUp * 0.25F, 0.36F, 0.36F, 14);
    }
  }
  for (const float z : {-6.F, 0.F, 6.F}) {
    // Red tool chests.
    things.Paint(Color::Hex(0xB3261E)).Box({kHalf - 0.5F, 0.55F, z}, {0.8F, 1.1F, 1.6F});
    things.Paint(Color::Hex(0xC9CDD2)).Box({kHalf - 0.89F, 0.55F, z}, {0.02F, 0.9F, 1.4F});
  }
  things.Paint(Color::Hex(0x6A6E74)).Box({0, 2.8F, -kHalf + 0.4F}, {10, 0.08F, 0.7F});  // a shelf
  for (int i = 0; i < 6; ++i) {
    things.Paint(i % 2 ? Color::Hex(0x2467C4) : Color::Hex(0xE8B830))
        .Box({-4 + 1.6F * float(i), 3.1F, -kHalf + 0.4F}, {0.6F, 0.55F, 0.5F});
  }
  part("Things", things, {.gloss = 0.2F}, true);

  Object* daylight = FindObject("Daylight");
  if (!daylight) return;
  // Indoors: the sun comes in weakly from above, and the room's own light is warm.
  daylight->SetRotation(Euler(70, 30, 0));
  if (Light* sun = daylight->Get<Light>()) {
    sun->intensity = 0.45F;
    sun->shadowDistance = 14;
  }
  if (Atmosphere* atmosphere = daylight->Get<Atmosphere>()) {
    Sky& sky = *atmosphere->sky;
    sky.ambient = {0.55F, 0.53F, 0.51F};
    sky.hazeStart = 200;
    sky.hazeEnd = 2000;
    atmosphere->RefreshAmbient();
  }
}

}  // namespace Tovra
