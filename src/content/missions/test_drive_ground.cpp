/*
 * Lays out a walled field with a straight, a ring road, cones and trees, and sets a timed test
 * drive on it. BuildTestDriveScene makes the ground, then the shared driving scene without a car,
 * and hands the car templates, the start point and the screen's texts and panels to one
 * TestDriveScene component. AddTestDriveManager stands apart from that path: it makes the object
 * that carries the manager and the canvas for its notices.
 */
#include "content/missions/test_drive_ground.h"

#include <cmath>

#include "content/cars/car_templates.h"
#include "content/driving/driving_scene.h"
#include "missions/car_test_drive_manager.h"
#include "missions/test_drive_scene.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace Tovra {
namespace {

using namespace Theme;

constexpr float kGround = 360;  // m, each side of the walled field
// The loop's radius is measured to the middle of the ring's asphalt, which so runs from 93 to 107
// m. The straight is twice that radius long and ends under the ring, at z = 100 and -100.
constexpr float kLoopRadius = 100, kRingWidth = 14, kStraightWidth = 16;
constexpr Color kAsphalt = Color::Hex(0x484A50), kLine = Color::Hex(0xF2F0E6), kCone = Color::Hex(0xFF6A1A);
constexpr Color kKerbRed = Color::Hex(0xD2382E);

void AddSolid(const std::string& name, Vec3 center, Vec3 size, Color color) {
  Object& object = NewObject(name, center);
  AddBoxCollider(object, kZero, size);
  AddMesh(object, MeshBuilder().Paint(color).Box(kZero, size).Finish(), MakeMaterial());
}

// On grass: a straight with a slalom of cones through the middle, and a ring road round it that the straight's
// ends run into, edged with kerbs; trees in the field, inside low walls.
void AddGround() {
  Object& ground = NewObject("ProvingGround");
  // Centred at y = -1 and 2 m thick, the box has its top at 0. It alone carries the cars: the
  // asphalt of the straight and the ring is only drawn.
  AddBoxCollider(ground, {0, -1, 0}, {kGround * 3, 2, kGround * 3});
  MeshBuilder floor;
  // The flat layers rise in small steps, from grass at -0.02 to kerbs at 0.03, so that none shares
  // a plane with the one it covers and flickers.
  floor.Paint(Color::Hex(0x6F9450)).Floor({0, -0.02F, 0}, {kGround * 3, kGround * 3});
  floor.Paint(kAsphalt).Floor(kZero, {kStraightWidth, kLoopRadius * 2});
  floor.Paint(kLine).Floor({0, 0.015F, -60}, {kStraightWidth - 2, 0.6F});  // the start line
  for (float z = -kLoopRadius + 6; z < kLoopRadius - 6; z += 12) floor.Floor({0, 0.015F, z}, {0.25F, 5});
  for (float x : {-kStraightWidth / 2 + 0.6F, kStraightWidth / 2 - 0.6F})
    floor.Floor({x, 0.015F, 0}, {0.3F, kLoopRadius * 2 - 16});
  AddMesh(ground, floor.Finish(), MakeMaterial({.gloss = 0.1F}));

  // The ring road, its kerbs in red and white blocks along both edges.
  MeshBuilder ring, kerbs;
  constexpr int kPieces = 120;
  const auto at = [](float degrees, float radius, float y) {
    return Vec3{std::sin(Radians(degrees)) * radius, y, std::cos(Radians(degrees)) * radius};
  };
  for (int i = 0; i < kPieces; ++i) {
    // Each piece spans 3 degrees and the last ends at 360, where the first begins, so the ring
    // closes without a gap.
    const float a = float(i) * 360 / kPieces, b = float(i + 1) * 360 / kPieces;
    const float inner = kLoopRadius - kRingWidth / 2, outer = kLoopRadius + kRingWidth / 2;
    ring.Paint(kAsphalt).Quad(at(a, inner, 0.01F), at(a, outer, 0.01F), at(b, outer, 0.01F), at(b, inner, 0.01F));
    // A strip is 0.6 m wide, so the inner one starts 0.6 m early to lie beside the asphalt: 92.4
    // to 93 inside, 107 to 107.6 outside.
    for (const float edge : {inner - 0.6F, outer}) {
      kerbs.Paint(i % 2 ? kKerbRed : kLine)
          .Quad(at(a, edge, 0.03F), at(a, edge + 0.6F, 0.03F), at(b, edge + 0.6F, 0.03F), at(b, edge, 0.03F));
    }
  }
  AddMesh(NewObject("RingRoad"), ring.Finish(), MakeMaterial({.gloss = 0.1F, .doubleSided = true}));
  AddMesh(NewObject("Kerbs"), kerbs.Finish(), MakeMaterial({.doubleSided = true, .overlay = 1}));

  const float half = kGround / 2;
  for (const auto& [center, size] : {std::pair{Vec3{0, 0.6F, half}, Vec3{kGround, 1.2F, 0.6F}},
                                     {Vec3{0, 0.6F, -half}, Vec3{kGround, 1.2F, 0.6F}},
                                     {Vec3{half, 0.6F, 0}, Vec3{0.6F, 1.2F, kGround}},
                                     {Vec3{-half, 0.6F, 0}, Vec3{0.6F, 1.2F, kGround}}}) {
    AddSolid("Wall", center, size, Color::Hex(0xD8DCE0));
  }
  for (float z = -30; z <= 50; z += 16) {
    Object& cone = NewObject("Cone", {z < 0 || int(z) % 32 ? 3.F : -3.F, 0, z});
    AddBoxCollider(cone, {0, 0.35F, 0}, {0.35F, 0.7F, 0.35F});
    MeshBuilder mesh;
    mesh.Paint(kCone).Tube({0, 0, 0}, {0, 0.72F, 0}, 0.2F, 0.03F, 12);
    mesh.Paint(kLine).Tube({0, 0.3F, 0}, {0, 0.42F, 0}, 0.13F, 0.1F, 12);
    AddMesh(cone, mesh.Finish(), MakeMaterial({.gloss = 0.3F}));
  }
  MeshBuilder trees;
  for (int i = 0; i < 40; ++i) {
    // Odd trees stand 40 to 64 m out, inside the ring; even ones 125 to 167 m out, between the
    // ring and the walls at 180.
    const float angle = float(i) * 137.5F, radius = i % 2 ? 40.F + float(i % 5) * 6 : 125.F + float(i % 7) * 7;
    const Vec3 foot = at(angle, radius, 0);
    // The straight reaches 8 m to each side, so trunks keep at least 8 m off its asphalt. Tree 0,
    // at angle 0, has x = 0 and is dropped.
    if (std::abs(foot.x) < kStraightWidth) continue;  // clear of the straight
    const float height = 5 + float(i % 4);
    trees.Paint(Color::Hex(0x6B4A2E)).Tube(foot, foot + Vec3{0, height * 0.45F, 0}, 0.3F, 0.22F, 6);
    trees.Paint(i % 3 ? Color::Hex(0x3F7A3A) : Color::Hex(0x4E8B3C))
        .Ball(foot + Vec3{0, height * 0.7F, 0}, {2.2F, height * 0.4F, 2.2F}, 8);
  }
  AddMesh(NewObject("Trees"), trees.Finish(), MakeMaterial());
}

void AddTestScreen(const DrivingScene& scene, TestDriveScene& test) {
  const DrivingScreen& screen = scene.screen;
  Panel& card = Kit::Card(screen.lines).AlignItems(Align::Center).Gap(4);
  test.carNameText = Kit::Text(card).Bold().Paint(kAccent);
  test.timerText = Kit::Title(card, "زمان تست: 02:00");
  test.testsRemainingText = Kit::Note(card);

  // The scene's own way back ends the test first.
  SetActive(&screen.back, false);
  Button& back = Kit::IconButton(screen.menu, "garage").Keys({Key::Escape});
  test.backToGarageButton = back;
  // In the place of the one it stands in for, first in the menu as in every other driving scene.
  for (Object* other : std::vector(screen.menu.object->Children())) {
    // The list is copied before the walk because MoveToEnd reorders the children. The order A, old
    // back, B, new back becomes old back, new back, A, B.
    if (other != screen.back.object && other != back.object) other->MoveToEnd();
  }

  const Kit::Sheet timeUp = Kit::Dialog(screen.dialogs, "وقت تست تمام شد", 520);
  Kit::Text(timeUp.body, "امیدواریم از این ماشین خوشت آمده باشد؛ می\u200cتوانی آن را از بازار بخری.");
  // The capture refers to the component, not to this function's parameter, so it holds for as long
  // as the component lives.
  Kit::PrimaryButton(timeUp.body, "بازگشت به گاراژ", "garage").OnClick([&test] { test.OnBackClicked(); });
  test.timeUpPanel = timeUp.root.object;
}

}  // namespace

void AddTestDriveManager() {
  Object& object = NewObject("CarTestDriveManager");
  Canvas& canvas = Kit::Screen(object, kSurvivorOrder);
  canvas.Fill();
  auto& manager = object.Add<CarTestDriveManager>();
  // Whatever the field's name suggests, the text says that both of today's test drives are used
  // up.
  manager.notEnoughAdPanel =
      Kit::Message(canvas, "تست رانندگی", "امروز هر دو تست رانندگی\u200cات را انجام داده\u200cای؛ فردا دوباره سر بزن.")
          .root.object;
  const Kit::Sheet loading = Kit::Dialog(canvas, "تست رانندگی", 480);
  Kit::Text(loading.body, "تبلیغ در حال آماده شدن است؛ کمی صبر کن...").Centered();
  manager.adLoadingPanel = loading.root.object;
}

void BuildTestDriveScene() {
  AddGround();
  // The start's z must match the start line drawn in AddGround. No car is spawned here, since
  // TestDriveScene gets the templates and the point to place one at.
  const DrivingScene scene = BuildDrivingScene({.start = {0, 0.05F, -60}, .heading = 0, .spawnsSelectedCar = false});
  auto& test = NewObject("TestDriveScene").Add<TestDriveScene>();
  test.carTemplates = PlayerCarTemplates();
  test.spawnPoint = scene.startPoint;
  AddTestScreen(scene, test);
}

}  // namespace Tovra
