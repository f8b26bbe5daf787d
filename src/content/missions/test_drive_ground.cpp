#include "content/missions/test_drive_ground.h"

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

constexpr float kGround = 360;  // m, each side of the paved ground
constexpr float kLoopRadius = 80;
constexpr Color kAsphalt = Color::Hex(0x484A50), kLine = Color::Hex(0xF2F0E6), kCone = Color::Hex(0xFF6A1A);
constexpr Color kKerbRed = Color::Hex(0xD2382E);

void AddSolid(const std::string& name, Vec3 center, Vec3 size, Color color) {
  Object& object = NewObject(name, center);
  AddBoxCollider(object, kZero, size);
  AddMesh(object, MeshBuilder().Paint(color).Box(kZero, size).Finish(), MakeMaterial());
}

// A paved square with a painted loop round it, a straight for speed and a slalom of cones, inside low walls.
void AddGround() {
  Object& ground = NewObject("ProvingGround");
  AddBoxCollider(ground, {0, -1, 0}, {kGround * 3, 2, kGround * 3});
  MeshBuilder floor;
  floor.Paint(Color::Hex(0x7A9A55)).Floor({0, -0.02F, 0}, {kGround * 3, kGround * 3});
  floor.Paint(kAsphalt).Floor(kZero, {kGround, kGround});
  // The loop's edge lines, as short dashes round the circle.
  for (int i = 0; i < 96; ++i) {
    const float angle = float(i) * 360 / 96;
    for (float radius : {kLoopRadius - 6, kLoopRadius + 6}) {
      const Vec3 at = Euler(0, angle, 0) * Vec3{0, 0.01F, radius};
      floor.Place(at, Euler(0, angle + 90, 0)).Paint(i % 2 ? kKerbRed : kLine).Floor(kZero, {4.5F, 0.6F});
    }
  }
  floor.Place(kZero).Paint(kLine).Floor({0, 0.01F, -60}, {10, 0.5F});  // the start line
  for (float z = -140; z <= 140; z += 10) floor.Paint(kLine).Floor({-140, 0.01F, z}, {0.25F, 5});
  AddMesh(ground, floor.Finish(), MakeMaterial({.gloss = 0.1F}));

  const float half = kGround / 2;
  for (const auto& [center, size] : {std::pair{Vec3{0, 0.6F, half}, Vec3{kGround, 1.2F, 0.6F}},
                                     {Vec3{0, 0.6F, -half}, Vec3{kGround, 1.2F, 0.6F}},
                                     {Vec3{half, 0.6F, 0}, Vec3{0.6F, 1.2F, kGround}},
                                     {Vec3{-half, 0.6F, 0}, Vec3{0.6F, 1.2F, kGround}}}) {
    AddSolid("Wall", center, size, Color::Hex(0xD8DCE0));
  }
  for (float z = -20; z <= 100; z += 15) {
    Object& cone = NewObject("Cone", {30, 0, z});
    AddBoxCollider(cone, {0, 0.35F, 0}, {0.35F, 0.7F, 0.35F});
    MeshBuilder mesh;
    mesh.Paint(kCone).Tube({0, 0, 0}, {0, 0.72F, 0}, 0.2F, 0.03F, 12);
    mesh.Paint(kLine).Tube({0, 0.3F, 0}, {0, 0.42F, 0}, 0.13F, 0.1F, 12);
    AddMesh(cone, mesh.Finish(), MakeMaterial({.gloss = 0.3F}));
  }
}

void AddTestScreen(const DrivingScene& scene, TestDriveScene& test) {
  const DrivingScreen& screen = scene.screen;
  Panel& card = Kit::Card(screen.lines).AlignItems(Align::Center).Gap(4);
  test.carNameText = Kit::Text(card).Bold().Paint(kAccent);
  test.timerText = Kit::Title(card, "زمان تست: 02:00");
  test.testsRemainingText = Kit::Note(card);

  // The scene's own way back ends the test first.
  SetActive(&screen.back, false);
  test.backToGarageButton = Kit::IconButton(screen.menu, "garage").Keys({Key::Escape});

  const Kit::Sheet timeUp = Kit::Dialog(screen.dialogs, "وقت تست تمام شد", 520);
  Kit::Text(timeUp.body, "امیدواریم از این ماشین خوشت آمده باشد؛ می\u200cتوانی آن را از بازار بخری.");
  Kit::PrimaryButton(timeUp.body, "بازگشت به گاراژ", "garage").OnClick([&test] { test.OnBackClicked(); });
  test.timeUpPanel = timeUp.root.object;
}

}  // namespace

void AddTestDriveManager() {
  Object& object = NewObject("CarTestDriveManager");
  Canvas& canvas = Kit::Screen(object, kSurvivorOrder);
  canvas.Fill();
  auto& manager = object.Add<CarTestDriveManager>();
  manager.notEnoughAdPanel =
      Kit::Message(canvas, "تست رانندگی", "امروز هر دو تست رانندگی\u200cات را انجام داده\u200cای؛ فردا دوباره سر بزن.")
          .root.object;
  const Kit::Sheet loading = Kit::Dialog(canvas, "تست رانندگی", 480);
  Kit::Text(loading.body, "تبلیغ در حال آماده شدن است؛ کمی صبر کن...").Centered();
  manager.adLoadingPanel = loading.root.object;
}

void BuildTestDriveScene() {
  AddGround();
  const DrivingScene scene = BuildDrivingScene({.start = {0, 0.05F, -60}, .heading = 0, .spawnsSelectedCar = false});
  auto& test = NewObject("TestDriveScene").Add<TestDriveScene>();
  test.carTemplates = PlayerCarTemplates();
  test.spawnPoint = scene.startPoint;
  AddTestScreen(scene, test);
}

}  // namespace Tovra
