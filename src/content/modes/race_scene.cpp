#include "content/modes/race_scene.h"

#include "content/cars/car_templates.h"
#include "content/driving/driving_scene.h"
#include "content/modes/scenery.h"
#include "driving/modes/race_hud.h"
#include "driving/modes/race_start_hold.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace Tovra {
namespace {

using namespace Theme;

constexpr float kRoadWidth = 14;     // m
constexpr float kSampleSpacing = 4;  // m between the points of the drawn road
constexpr int kSamplesPerWaypoint = 6;
constexpr float kWaypointRadius = 12;  // m: anywhere across the road, and a little beyond
// A car this far from the middle of the road has left the circuit: past the kerbs, across the grass and among the
// trees. The computer's cars, which run wide at times, come back by themselves, or are put back by the keeper below
// once they stop making headway.
constexpr float kCircuitReach = 25;  // m
// A rival that has stayed this long within a few metres of one spot is stuck, nose against a tree or a tyre stack.
constexpr float kStuckPatience = 5;  // s
constexpr float kStuckRoom = 2;      // m
// A rival that has reached no waypoint for this long has lost its way. One that runs wide through a bend and turns
// back for the waypoint it missed takes up to 10 s.
constexpr float kLostPatience = 12;  // s
// The room kept around a car that is put back, so that it lands clear of the others.
constexpr float kCarRoom = 6;  // m
// Far enough that the grass meets the sky beyond the camera's reach, from anywhere on the circuit.
constexpr float kGroundSize = 3200;  // m

// The circuit's shape, clockwise seen from above; the start is on the long straight.
const std::vector<Vec2> kCircuit{{0, -110}, {0, 40},    {18, 100},  {70, 128},   {128, 108},  {146, 56},  {118, 14},
                                 {88, -20}, {104, -66}, {150, -96}, {150, -150}, {100, -182}, {36, -176}, {6, -150}};

Vec3 CatmullRom(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5F * ((2.F * b) + (-a + c) * t + (2.F * a - 5.F * b + 4.F * c - d) * t2 + (-a + 3.F * b - 3.F * c + d) * t3);
}

// Evenly spaced points along the closed curve through the circuit's corners.
std::vector<Vec3> SampleCircuit() {
  std::vector<Vec3> dense;
  const int n = int(kCircuit.size());
  auto at = [&](int i) {
    const Vec2 p = kCircuit[size_t((i + n) % n)];
    return Vec3(p.x, 0, p.y);
  };
  for (int i = 0; i < n; ++i) {
    for (int step = 0; step < 40; ++step)
      dense.push_back(CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), step / 40.F));
  }
  std::vector<Vec3> even{dense.front()};
  float travelled = 0;
  for (size_t i = 1; i <= dense.size(); ++i) {
    const Vec3 from = dense[i - 1], to = dense[i % dense.size()];
    travelled += Length(to - from);
    if (travelled >= kSampleSpacing) {
      even.push_back(to);
      travelled = 0;
    }
  }
  if (Length(even.back() - even.front()) < kSampleSpacing / 2) even.pop_back();
  return even;
}

Vec3 Across(const std::vector<Vec3>& path, size_t i) {
  const Vec3 along = Normalized(path[(i + 1) % path.size()] - path[(i + path.size() - 1) % path.size()]);
  return {along.z, 0, -along.x};
}

void AddTrack(const std::vector<Vec3>& path) {
  Object& ground = NewObject("RaceGround");
  AddBoxCollider(ground, {70, -1, -30}, {kGroundSize, 2, kGroundSize});
  MeshBuilder land;
  land.Paint(Color::Hex(0x5E8A45)).Floor({70, 0, -30}, {kGroundSize, kGroundSize});
  AddMesh(ground, land.Finish(), MakeMaterial({.gloss = 0.05F}));

  MeshBuilder road, kerbs;
  const float half = kRoadWidth / 2;
  for (size_t i = 0; i < path.size(); ++i) {
    const size_t j = (i + 1) % path.size();
    const Vec3 ri = Across(path, i), rj = Across(path, j);
    const Vec3 lift{0, 0.02F, 0};
    road.Paint(Color::Hex(0x3E4046))
        .Quad(path[j] - rj * half + lift, path[j] + rj * half + lift, path[i] + ri * half + lift,
              path[i] - ri * half + lift);
    // Red and white kerbs on both edges.
    kerbs.Paint(i % 2 ? kWhite : Color::Hex(0xD43A2F));
    for (float side : {-1.F, 1.F}) {
      const float inner = side * half, outer = side * (half + 1.2F);
      const Vec3 k{0, 0.04F, 0};
      if (side > 0) {
        kerbs.Quad(path[j] + rj * inner + k, path[j] + rj * outer + k, path[i] + ri * outer + k,
                   path[i] + ri * inner + k);
      } else {
        kerbs.Quad(path[j] + rj * outer + k, path[j] + rj * inner + k, path[i] + ri * inner + k,
                   path[i] + ri * outer + k);
      }
    }
    // The dashed middle line.
    if (i % 3 == 0) {
      const Vec3 m{0, 0.05F, 0};
      road.Paint(Color::Hex(0xEDEBE4))
          .Quad(path[j] - rj * 0.12F + m, path[j] + rj * 0.12F + m, path[i] + ri * 0.12F + m, path[i] - ri * 0.12F + m);
    }
  }
  Object& track = NewObject("Circuit");
  AddMesh(track, road.Finish(), MakeMaterial({.gloss = 0.15F, .doubleSided = true}));
  AddMesh(track.AddChild("Kerbs"), kerbs.Finish(), MakeMaterial({.doubleSided = true}));

  // The start and finish gantry, with a chequered line under it.
  const Vec3 start = path.front();
  Object& gantry = NewObject("StartGantry", start, LookRotation(Normalized(path[1] - path[0])));
  MeshBuilder frame;
  for (float side : {-1.F, 1.F}) frame.Paint(Color::Hex(0xC9CDD2)).Box({side * (half + 1.6F), 3, 0}, {0.5F, 6, 0.5F});
  frame.Paint(kAccent).Box({0, 5.7F, 0}, {kRoadWidth + 3.7F, 1.1F, 0.4F});
  for (int square = 0; square < 14; ++square) {
    for (int row = 0; row < 2; ++row) {
      frame.Paint((square + row) % 2 ? kWhite : Color::Hex(0x151515))
          .Floor({-half + 0.5F + float(square), 0.06F, float(row) - 0.5F}, {1, 1});
    }
  }
  AddMesh(gantry, frame.Finish(), MakeMaterial({.emission = Color{0.2F, 0.13F, 0, 1}}));

  // Trees and tyre stacks clear of the road.
  RandomSource random(7);
  for (size_t i = 0; i < path.size(); i += 5) {
    for (float side : {-1.F, 1.F}) {
      const float reach = half + random.Range(9, 30);
      const Vec3 at = path[i] + Across(path, i) * (side * reach);
      bool clear = true;
      for (const Vec3& p : path) clear = clear && Length(p - at) > half + 7;
      if (clear) AddTree(at, random);
    }
    if (i % 15 == 0) AddTyreStack(path[i] + Across(path, i) * (half + 3.5F));
  }
}

// Sets the car on the road at sample `at`, standing and facing the way round, stepping back along the road past any
// other car that stands or passes there.
void SetOnRoad(CarController& car, const std::vector<Vec3>& path, size_t at) {
  RigidBody* body = car.Body();
  if (!body || path.empty()) return;
  const size_t n = path.size();
  const std::vector<CarController*> cars = FindAll<CarController>();
  auto taken = [&](Vec3 p) {
    return std::ranges::any_of(cars, [&](CarController* other) {
      return other != &car && Length(Horizontal(other->object->Position() - p)) < kCarRoom;
    });
  };
  for (size_t tries = 0; tries < n && taken(path[at]); ++tries) at = (at + n - 1) % n;
  const Vec3 next = path[(at + 1) % n];
  car.object->SetPose(path[at] + Vec3(0, 0.1F, 0), LookRotation(Normalized(Horizontal(next - path[at]))));
  body->velocity = body->angularVelocity = kZero;
}

// Puts the player's car that has left the circuit back on the road where it left, standing and facing the way round.
class CircuitKeeper : public Component {
 public:
  std::vector<Vec3> path;

  void OnPhysicsStep() override {
    CarController* car = Vehicles::ActivePlayer();
    RigidBody* body = car ? car->Body() : nullptr;
    if (!body || path.size() < 2) return;
    const Vec3 at = car->object->Position();
    const auto nearest = std::ranges::min_element(path, {}, [&](Vec3 p) { return Length(Horizontal(p - at)); });
    if (Length(Horizontal(*nearest - at)) <= kCircuitReach) return;
    SetOnRoad(*car, path, size_t(nearest - path.begin()));
  }
};

// Puts a rival that has made no progress round the circuit for a while back on its own stretch of road: at the point
// nearest to it between the waypoint it last reached and the one it drives to, so that it neither skips a waypoint nor
// has to turn back for one, standing and facing the way round, and behind any car that stands there.
class RivalKeeper : public Component {
 public:
  std::vector<Vec3> path;
  Ref<RaceManager> race;

  void OnPhysicsStep() override {
    if (!race || path.size() < 2) return;
    watches.resize(race->aiCars.size());
    for (size_t i = 0; i < watches.size(); ++i) {
      ComputerDriver* driver = race->aiCars[i];
      if (!driver) continue;
      Watch& watch = watches[i];
      const Vec3 at = driver->object->Position();
      if (driver->held || driver->WaypointsPassed() != watch.passed) {
        watch = {driver->WaypointsPassed(), 0, at, 0};
        continue;
      }
      if (Length(Horizontal(at - watch.spot)) > kStuckRoom) {
        watch.spot = at;
        watch.inSpot = 0;
      }
      watch.sinceWaypoint += Time::Delta();
      watch.inSpot += Time::Delta();
      if ((watch.sinceWaypoint >= kLostPatience || watch.inSpot >= kStuckPatience) && PutBack(*driver))
        watch = {watch.passed, 0, driver->object->Position(), 0};
    }
  }

 private:
  struct Watch {
    int passed = 0;
    float sinceWaypoint = 0;  // s since it reached the last one
    Vec3 spot{};              // where it has stood since
    float inSpot = 0;         // s within a few metres of the spot
  };
  std::vector<Watch> watches;

  size_t Nearest(Vec3 at) const {
    return size_t(std::ranges::min_element(path, {}, [&](Vec3 p) { return Length(Horizontal(p - at)); }) -
                  path.begin());
  }

  bool PutBack(ComputerDriver& driver) const {
    CarController* car = driver.object->Get<CarController>();
    RigidBody* body = car ? car->Body() : nullptr;
    if (!body || !driver.circuit || driver.circuit->Count() == 0) return false;
    const size_t n = path.size(), from = Nearest(driver.circuit->At(driver.currentWaypoint - 1).position),
                 to = Nearest(driver.circuit->At(driver.currentWaypoint).position);
    const Vec3 at = driver.object->Position();
    size_t best = from;
    for (size_t i = from; i != to; i = (i + 1) % n) {
      if (Length(Horizontal(path[(i + 1) % n] - at)) < Length(Horizontal(path[best] - at))) best = (i + 1) % n;
    }
    SetOnRoad(*car, path, best);
    return true;
  }
};

std::vector<Waypoint> Waypoints(const std::vector<Vec3>& path) {
  std::vector<Waypoint> points;
  // The first one lies just past the line, so that a lap ends on crossing it.
  for (size_t i = kSamplesPerWaypoint; i < path.size(); i += kSamplesPerWaypoint)
    points.push_back({path[i], kWaypointRadius});
  points.push_back({path.front(), kWaypointRadius});
  return points;
}

struct Rival {
  int model;
  Color paint;
  float topSpeed, cornerSpeed;
};

void AddRaceScreen(const DrivingScreen& screen, RaceManager& race, PlayerWaypointTracker& tracker,
                   const PlayerServices& services) {
  auto& hud = screen.canvas.object->Add<RaceHUD>();
  hud.raceManager = race;
  hud.playerTracker = tracker;
  Panel& card = Kit::Card(screen.lines).AlignItems(Align::Center).Gap(2);
  Panel& row = Kit::RowLeftToRight(card).Gap(24);
  hud.lapText = Kit::Title(row, Format("Lap: {0}/{1}", 1, race.totalLaps));
  hud.rankText = Kit::Title(row, "Rank: -");
  Kit::Note(card, "از خط شروع سه رقیب را پشت سر بگذار").Paint(kMuted);

  race.countdownText = Kit::Title(screen.dialogs, "").TextSize(96).Outlined().Centered().At(Anchor::kCenter, {0, -80});

  // What the race's end shows: the final place, and the way on.
  const Kit::Sheet result = Kit::Dialog(screen.dialogs, "پایان مسابقه", 480);
  Label& place = Kit::Title(result.body, "").Centered();
  Panel& buttons = Kit::Row(result.body).Gap(kGap);
  services.LeadTo(Kit::PrimaryButton(buttons, "دوباره مسابقه", "refresh").FillWidth(), kRaceScene);
  services.LeadTo(Kit::TextButton(buttons, "گاراژ", "garage").FillWidth(), "Garage");
  race.onFinished.Bind([root = &result.root, label = &place](int rank, int cars) {
    SetText(label,
            rank == 1 ? Format("اول شدی! رتبهٔ {0} از {1}", rank, cars) : Format("رتبهٔ تو: {0} از {1}", rank, cars));
    root->object->SetActive(true);
    root->object->MoveToEnd();
  });
}

}  // namespace

void BuildRaceScene() {
  const std::vector<Vec3> path = SampleCircuit();
  AddTrack(path);
  NewObject("CircuitKeeper").Add<CircuitKeeper>().path = path;
  const Vec3 along = Normalized(path[1] - path[0]), across = Across(path, 0);
  const float heading = Degrees(std::atan2(along.x, along.z));
  // The grid: the player starts last, behind three rivals in staggered pairs.
  const Vec3 gridStart = path.front() - along * 8.F;
  const DrivingScene scene =
      BuildDrivingScene({.start = gridStart - along * 16.F + across * 2.6F + Vec3(0, 0.05F, 0), .heading = heading});

  Object& circuitObject = NewObject("RaceCircuit");
  auto& circuit = circuitObject.Add<WaypointContainer>();
  circuit.waypoints = Waypoints(path);

  // The tracker goes first in each frame, so that the manager and the display see the same lap.
  auto& tracker = NewObject("PlayerTracker").Add<PlayerWaypointTracker>();
  auto& race = NewObject("RaceManager").Add<RaceManager>();
  tracker.waypointsContainer = circuit;
  race.playerTracker = tracker;
  race.totalLaps = 2;
  race.object->Add<RaceStartHold>().race = race;

  const std::vector<Rival> rivals{
      {1, Color::Hex(0x2E7D5B), 130, 57}, {3, Color::Hex(0x7A3FB8), 126, 55}, {0, Color::Hex(0x222831), 122, 53}};
  for (size_t i = 0; i < rivals.size(); ++i) {
    const float back = float(i) * 8, side = i % 2 ? 2.6F : -2.6F;
    Object& root = NewObject(Format("Rival{0}", int(i) + 1),
                             gridStart - along * back + across * side + Vec3(0, 0.05F, 0), Euler(0, heading, 0));
    BuildComputerCar(root, CarModels()[size_t(rivals[i].model)], rivals[i].paint);
    auto& driver = root.Add<ComputerDriver>();
    driver.circuit = circuit;
    driver.topSpeed = rivals[i].topSpeed;
    driver.cornerSpeed = rivals[i].cornerSpeed;
    driver.held = true;
    race.aiCars.emplace_back(&driver);
  }
  auto& keeper = NewObject("RivalKeeper").Add<RivalKeeper>();
  keeper.path = path;
  keeper.race = race;
  AddRaceScreen(scene.screen, race, tracker, scene.services);
}

}  // namespace Tovra
