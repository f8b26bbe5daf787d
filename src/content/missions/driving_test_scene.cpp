#include "content/missions/driving_test_scene.h"

#include "content/cars/car_bodies.h"
#include "content/driving/driving_scene.h"
#include "content/missions/driving_test_yard.h"
#include "missions/license_gates.h"
#include "missions/test_triggers.h"
#include "platform/paint/painter.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/storage/prefs.h"

namespace Tovra {
namespace {

using namespace Theme;
using DrivingTest::DrivingCheckpoint, DrivingTest::DrivingTestManager, DrivingTest::DrivingTestUI,
    DrivingTest::ParkingBoxZone, DrivingTest::LicenseResetter;

constexpr Color kPaintLine = Color::Hex(0xF2F0E6), kCone = Color::Hex(0xFF6A1A);

void AddCone(Vec3 at) {
  Object& cone = NewObject("Cone", at);
  AddBoxCollider(cone, {0, 0.35F, 0}, {0.35F, 0.7F, 0.35F});
  MeshBuilder mesh;
  mesh.Paint(Color::Hex(0x2A2A2A)).Box({0, 0.02F, 0}, {0.45F, 0.04F, 0.45F});
  mesh.Paint(kCone).Tube({0, 0.04F, 0}, {0, 0.72F, 0}, 0.18F, 0.03F, 12);
  mesh.Paint(kPaintLine).Tube({0, 0.32F, 0}, {0, 0.42F, 0}, 0.11F, 0.09F, 12);
  AddMesh(cone, mesh.Finish(), MakeMaterial({.gloss = 0.3F}));
}

// Every gate of the course stands as a plain grey frame, so that the course can be seen; the next one also lights
// up, amber, in its own object, which the test switches on only while it is the one to reach.
Object& AddCheckpoint(Vec3 at, float heading, int number) {
  Object& frame = NewObject(Format("GateFrame{0}", number), at, Euler(0, heading, 0));
  MeshBuilder plain;
  for (float side : {-4.5F, 4.5F}) plain.Paint(Color::Hex(0x9A9C9E)).Tube({side, 0, 0}, {side, 3.6F, 0}, 0.1F, 0.1F, 8);
  plain.Paint(Color::Hex(0x7E8184)).Box({0, 3.4F, 0}, {9, 0.4F, 0.08F});
  AddMesh(frame, plain.Finish(), MakeMaterial());

  Object& gate = NewObject(Format("Checkpoint{0}", number), at, Euler(0, heading, 0));
  AddTrigger(gate, {0, 1.5F, 0}, {8, 3, 2});
  gate.Add<DrivingCheckpoint>();
  MeshBuilder lit;
  for (float side : {-4.5F, 4.5F}) lit.Paint(kAccent).Tube({side, 0, 0}, {side, 3.65F, 0}, 0.16F, 0.16F, 8);
  lit.Paint(kAccent).Box({0, 3.4F, 0}, {9.1F, 0.6F, 0.16F});
  lit.Paint(kAccent).Floor({0, 0.02F, 0}, {8, 0.5F});
  // Chevrons on the asphalt before it, pointing the way through.
  for (const float z : {-3.F, -5.F}) {
    lit.Polygon({{0, 0.02F, z + 1.2F}, {1.4F, 0.02F, z}, {1.4F, 0.02F, z - 0.5F}, {0, 0.02F, z + 0.7F}});
    lit.Polygon({{0, 0.02F, z + 1.2F}, {0, 0.02F, z + 0.7F}, {-1.4F, 0.02F, z - 0.5F}, {-1.4F, 0.02F, z}});
  }
  AddMesh(gate, lit.Finish(), MakeMaterial({.emission = Color{0.9F, 0.55F, 0, 1}, .doubleSided = true}));
  return gate;
}

// A painted box, with cones at its corners, that the car must stand in. `goal` paints it in the accent, with
// arrows along it both ways, which is how the car must stand, and a wheel stop at either end.
template <class Zone>
Zone& AddParkingZone(const std::string& name, Vec3 at, float heading, Vec2 size, bool goal) {
  Object& zone = NewObject(name, at, Euler(0, heading, 0));
  // Reaching a little below the ground, so that a car standing on it is inside.
  AddTrigger(zone, {0, 0.7F, 0}, {size.x, 1.8F, size.y});
  MeshBuilder lines;
  const float w = size.x / 2, l = size.y / 2;
  const float width = goal ? 0.22F : 0.15F;
  lines.Paint(goal ? kAccent : kPaintLine).Floor({-w, 0.02F, 0}, {width, size.y}).Floor({w, 0.02F, 0}, {width, size.y});
  lines.Floor({0, 0.02F, l}, {size.x, width}).Floor({0, 0.02F, -l}, {size.x, width});
  if (goal) {
    lines.Floor({0, 0.02F, 0}, {0.3F, size.y - 2.6F});
    for (const float end : {-1.F, 1.F}) {
      const float tip = end * (l - 0.4F), base = end * (l - 1.3F);
      lines.Polygon({{0, 0.02F, tip}, {0.7F * end, 0.02F, base}, {-0.7F * end, 0.02F, base}});
    }
  }
  AddMesh(zone, lines.Finish(),
          MakeMaterial(goal ? Material{.emission = Color{0.35F, 0.22F, 0, 1}, .doubleSided = true} : Material{}));
  for (float x : {-w - 0.6F, w + 0.6F}) {
    for (float z : {-l, l}) AddCone(zone.ToWorld({x, 0, z}));
  }
  return zone.Add<Zone>();
}

// A round limit sign on a post.
void AddSpeedSign(Vec3 at, const std::string& limit) {
  Object& sign = NewObject("SpeedSign", at);
  MeshBuilder post;
  post.Paint(Color::Hex(0x8A8D91)).Tube(kZero, {0, 2.2F, 0}, 0.05F, 0.05F, 6);
  AddMesh(sign, post.Finish(), MakeMaterial());
  Painter painter(128, 128, kClear);
  painter.Circle({64, 64}, 62, kBad).Circle({64, 64}, 48, kWhite);
  painter.Write(limit, {16, 24, 96, 80}, 56, Color::Hex(0x161616));
  MeshBuilder face;
  face.Quad({-0.4F, 1.8F, -0.03F}, {0.4F, 1.8F, -0.03F}, {0.4F, 2.6F, -0.03F}, {-0.4F, 2.6F, -0.03F});
  AddMesh(sign, face.Finish(), MakeMaterial({.texture = painter.Finish(), .doubleSided = true}));
}

// A car of the catalogue at the kerb, its wheels on hubs of its own and without a chassis: a knock on it is a knock.
void AddParkedCar(Vec3 at, float heading, const CarModel& model, Color paint) {
  Object& car = NewObject("ParkedCar", at, Euler(0, heading, 0));
  AddBoxCollider(car, {0, model.size.y / 2, 0}, model.size);
  for (const auto& [name, side, end] :
       {std::tuple{"FL", -1.F, 1.F}, {"FR", 1.F, 1.F}, {"RL", -1.F, -1.F}, {"RR", 1.F, -1.F}}) {
    car.AddChild(name, {side * (model.size.x / 2 - 0.12F), model.wheelRadius, end * model.wheelbase / 2})
        .AddChild("Visual");
  }
  AddCarBody(car, model, paint, true);
}

DrivingTestUI& AddTestScreen(const DrivingScreen& screen) {
  auto& ui = screen.canvas.object->Add<DrivingTestUI>();
  Panel& card = Kit::Card(screen.lines).AlignItems(Align::Center).Gap(6);
  const bool licensed = Prefs::GetInt(DrivingTestManager::kLicenseKey) == 1;
  ui.infoText = Kit::Text(card, licensed ? "گواهینامه داری؛ اینجا آزادانه تمرین کن." : "").Centered();
  Slider& bar = Kit::Bar(card, 8).Width(320).IgnorePointer();
  ui.parkingSlider = bar;
  ui.SetParkingSlider(false, 0);
  // The test's rules, which bind only a player who is taking it.
  if (!licensed) Kit::Note(card, "حداکثر سرعت ۴۰ کیلومتر بر ساعت؛ برخورد ممنوع.").Paint(kMuted);
  return ui;
}

}  // namespace

void BuildDrivingTestScene() {
  BuildDrivingTestYard();
  const DrivingScene scene = BuildDrivingScene({.start = {0, 0, -56}, .heading = 0});
  auto& manager = NewObject("DrivingTestManager").Add<DrivingTestManager>();
  manager.ui = AddTestScreen(scene.screen);

  // Up the coned lane, round the turn with a gate on either shoulder, so that each gate is in view from the last,
  // and back down the far lane.
  const std::vector<std::tuple<Vec3, float>> course{{{0, 0, -20}, 0},   {{0, 0, 25}, 0},    {{6, 0, 42}, 45},
                                                    {{22, 0, 48}, 90},  {{36, 0, 42}, 135}, {{42, 0, 20}, 180},
                                                    {{42, 0, -25}, 180}};
  for (size_t i = 0; i < course.size(); ++i) {
    manager.checkpoints.emplace_back(AddCheckpoint(std::get<0>(course[i]), std::get<1>(course[i]), int(i) + 1));
  }
  for (float z = -40; z <= 10; z += 10) AddCone({-6, 0, z}), AddCone({6, 0, z});
  // Crossing the start line starts the test afresh; the coned lane is a stretch with its own, lower limit.
  Object& startLine = NewObject("StartLine", {0, 0, -50});
  AddTrigger(startLine, {0, 1, 0}, {12, 2, 1});
  startLine.Add<DrivingTest::StartTestTrigger>();
  Object& slowLane = NewObject("SlowLane", {0, 0, -15});
  AddTrigger(slowLane, {0, 1, 0}, {11, 2, 50});
  slowLane.Add<DrivingTest::SpeedZoneTrigger>().zoneMaxSpeed = 20;
  AddSpeedSign({8, 0, -42}, "۲۰");

  manager.parkingZone = AddParkingZone<ParkingBoxZone>("ParkingBox", {30, 0, -48}, 0, {3.2F, 6}, true);
  // A parallel bay between two parked cars, along the western lane.
  manager.doubleParkingZone =
      AddParkingZone<DrivingTest::DoubleParkingZone>("ParallelBay", {-38, 0, -10}, 0, {3, 8}, true);
  // The bay also answers whether the car stands in it lined up either way round, for any control that asks.
  manager.doubleParkingZone->object->Add<DoubleParkingZone>();
  AddParkedCar({-38, 0, -24}, 0, CarModels()[1], Color::Hex(0x3B6FB6));
  AddParkedCar({-38, 0, 4}, 180, CarModels()[0], Color::Hex(0xB8B8B8));

  auto& gate = NewObject("LicenseGate").Add<CheckLicense>();
  gate.DrivingTestManager_ = manager;
  // The barrier at the yard's exit stays down until the licence is won.
  Object& barrier = NewObject("ExitBarrier", {0, 0, -kYardFence + 1});
  MeshBuilder arm;
  for (float x = -4.5F; x < 4.6F; x += 1) arm.Paint(int(x + 10) % 2 ? kWhite : kBad).Box({x, 1, 0}, {1, 0.18F, 0.18F});
  arm.Paint(Color::Hex(0xE8E4DA)).Box({5.4F, 0.55F, 0}, {0.6F, 1.1F, 0.5F});
  AddMesh(barrier, arm.Finish(), MakeMaterial({.emission = Color{0.12F, 0.02F, 0.02F, 1}}));
  gate.blockObject = barrier;
  manager.blockObject = barrier;
}

void AddDrivingTest(const GarageScreen& garage, Button& licensedOnly) {
  garage.services.LeadTo(garage.AddDestination("license", "آزمون رانندگی", "گواهینامه بگیر تا بزرگراه باز شود"),
                         "DrivingTest");
  // The locked tile lies over the one that needs the licence, in the same cell of the grid.
  Panel& cell = Kit::Stack(*licensedOnly.ParentWidget());
  licensedOnly.object->SetParent(cell.object);
  licensedOnly.Fill();
  Panel& lock = Kit::Stack(cell).Fill().Paint(kSheet).Border(kEdge, 1).Round(kRadius);
  Panel& note = Kit::Row(lock).AlignItems(Align::Center).Gap(12).At(Anchor::kCenter);
  Kit::Symbol(note, "lock", 40, kAccent);
  Panel& texts = Kit::Column(note).Gap(0);
  Kit::Text(texts, "کمربندی قفل است").Bold();
  Kit::Note(texts, "اول گواهینامه بگیر: آزمون رانندگی را قبول شو");
  NewObject("LicenseGate").Add<CheckLicenseGarage>().blockObject = lock.object;
}

void AddLicenseControls(Widget& parent) {
  Object& holder = NewObject("LicenseControls");
  auto& grant = holder.Add<LicenseSystem>();
  auto& reset = holder.Add<LicenseResetter>();
  Kit::TextButton(parent, "دادن گواهینامه", "license").OnClick([&grant] { grant.GivePlayerLicense(); });
  Kit::TextButton(parent, "ریست گواهینامه", "reset").OnClick([&reset] { reset.ResetLicense(); });
}

}  // namespace Tovra
