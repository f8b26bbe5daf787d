#include "content/cars/car_templates.h"
#include "content/city/city_traffic.h"
#include "driving/traffic/traffic_light_controller.h"
#include "driving/traffic/traffic_manager.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "support/player.h"

namespace Tovra {
namespace {

using RoadType = WaypointNode::RoadType;
using LightState = TrafficLightController::LightState;

WaypointNode& Node(Vec3 position, RoadType type = RoadType::Street, Quat rotation = kNoRotation) {
  auto& node = NewObject("Node", position, rotation).Add<WaypointNode>();
  node.roadType = type;
  node.Validate();
  return node;
}

// A traffic car that stands still: a driver without a car controller.
Template StillCar() {
  return Template::Of("Still", [](Object& root) {
    AddBoxCollider(root, {0, 0.7F, 0}, {1.8F, 1.4F, 4.2F});
    root.Add<RigidBody>().isKinematic = true;
    root.Add<NPCVehicleController>();
  });
}

TrafficManager& Spawner(Vec3 player, std::vector<Template> templates = {StillCar()}) {
  NewObject("Marker", player).tag = "Player";
  auto& manager = NewObject("Traffic").Add<TrafficManager>();
  manager.npcCarTemplates = std::move(templates);
  return manager;
}

TEST(WaypointNode, DefaultSpeedsAndColoursFollowTheRoadType) {
  const std::vector<std::tuple<RoadType, float, Color>> table{
      {RoadType::Street, 40, {0.3F, 0.8F, 1.0F}},        {RoadType::Intersection3, 25, {1.0F, 0.85F, 0.0F}},
      {RoadType::Intersection4, 20, {1.0F, 0.5F, 0.0F}}, {RoadType::Highway, 80, {0.4F, 1.0F, 0.4F}},
      {RoadType::SpawnPoint, 30, {1.0F, 0.2F, 0.2F}},    {RoadType(9), 40, {1, 1, 1}}};
  for (const auto& [type, speed, color] : table) {
    EXPECT_EQ(WaypointNode::GetDefaultSpeed(type), speed) << int(type);
    EXPECT_EQ(WaypointNode::GetColorForType(type), color) << int(type);
  }
}

TEST(TrafficManager, SpawnsOnlyOnFreeSpawnNodesFarEnoughFromThePlayer) {
  Player player;
  WaypointNode* near = nullptr;
  WaypointNode* edge = nullptr;
  player.Stage([&] {
    WaypointNode& sink = Node({0, 0, 300});  // a street node, never used while spawn nodes exist
    near = &Node({0, 0, 69.9F}, RoadType::SpawnPoint);
    edge = &Node({0, 0, 70}, RoadType::SpawnPoint, Euler(0, 90, 0));
    near->nextNodes = edge->nextNodes = {nullptr, &sink};
    Spawner(kZero);
  });
  auto& manager = *TrafficManager::Instance;
  EXPECT_EQ(manager.allSpawnNodes.size(), 2U);
  player.Wait(3.1F);
  ASSERT_EQ(manager.activeCars.size(), 1U);
  const Object& car = *manager.activeCars[0];
  EXPECT_EQ(car.name, "NPC_Car_0");
  EXPECT_NEAR(Distance(car.Position(), edge->object->Position() + kUp * 0.5F), 0, 0.01F);
  // An empty first next node: the node's own rotation.
  EXPECT_NEAR(Heading(car.Forward()), 90, 0.1F);
  // Its driver began at the spawn node, which it stands on, and so moved on to the next one at once.
  EXPECT_EQ(car.Get<NPCVehicleController>()->currentTarget.Get(), edge->nextNodes[1].Get());
  // The only far node now holds a car, and the near one stays too near.
  player.Wait(3);
  EXPECT_EQ(manager.activeCars.size(), 1U);
  EXPECT_NE(near, nullptr);
}

TEST(TrafficManager, WithoutSpawnNodesUsesAnyNodeAndFacesItsFirstNextNode) {
  Player player;
  player.Stage([] {
    WaypointNode& from = Node({0, 0, 100});
    WaypointNode& to = Node({10, 10, 110});
    from.nextNodes = {&to};
    to.nextNodes = {nullptr, &from};  // an empty first entry keeps the node's rotation
    Spawner(kZero);
  });
  auto& manager = *TrafficManager::Instance;
  EXPECT_EQ(manager.allSpawnNodes.size(), 2U);
  manager.spawnInterval = 0.1F;
  player.Wait(1);
  ASSERT_EQ(manager.activeCars.size(), 2U);
  for (const Object* car : manager.activeCars) {
    const bool onFirst = car->Position().z < 105;
    // Looking at the next node, pitched up along the slope.
    if (onFirst) {
      EXPECT_GT(car->Forward().y, 0.5F);
    } else {
      EXPECT_NEAR(car->Forward().z, 1, 0.01F);
    }
  }
}

TEST(TrafficManager, KeepsFifteenAndFillsAFreedSlotAtTheNextMark) {
  Player player;
  player.Stage([] {
    WaypointNode& sink = Node({0, 0, 140});
    for (int i = 0; i < 20; ++i) Node({float(i) * 10 - 90, 0, 100}, RoadType::SpawnPoint).nextNodes = {&sink};
    Spawner(kZero);
  });
  auto& manager = *TrafficManager::Instance;
  manager.spawnInterval = 0.2F;
  player.Wait(4);
  ASSERT_EQ(manager.activeCars.size(), 15U);
  std::set<std::string> names;
  for (const Object* car : manager.activeCars) names.insert(car->name);
  EXPECT_EQ(names.size(), 15U);
  EXPECT_TRUE(names.contains("NPC_Car_14"));

  manager.spawnInterval = 3;
  player.Wait(1);  // the timer has run on, and restarts at each mark
  Destroy(manager.activeCars.front().Get());
  player.Frames(2);
  EXPECT_EQ(manager.activeCars.size(), 14U);
  player.Wait(1);
  EXPECT_EQ(manager.activeCars.size(), 14U);
  player.Wait(2.2F);
  EXPECT_EQ(manager.activeCars.size(), 15U);
  // The new car is named after the live count, so the name is taken twice.
  EXPECT_EQ(manager.activeCars.back()->name, "NPC_Car_14");
}

// Six far enough nodes: three in the camera's view (near, far down the road, and behind a post that hides only the
// middle of a car there), one behind a wall, one behind the camera, and one beyond the distance at which a car would
// be removed at once. Cars appear only where no part of them is seen, however far away, and where they may stay.
TEST(TrafficManager, SpawnsOutOfTheCamerasSightAndWithinTheDespawnDistance) {
  Player player;
  std::vector<WaypointNode*> nodes;
  player.Stage([&] {
    NewObject("Camera", {0, 1.5F, 0}).Add<Camera>();
    Object& wall = NewObject("Wall", {30, 2, 80});
    AddBoxCollider(wall, kZero, {12, 4, 1});
    Object& post = NewObject("Post", {-15, 1.5F, 45});
    AddBoxCollider(post, kZero, {0.4F, 3, 0.4F});
    WaypointNode& sink = Node({0, 0, 400});
    for (const Vec3 at :
         {Vec3{30, 0, 90}, Vec3{0, 0, -90}, Vec3{0, 0, 90}, Vec3{0, 0, 150}, Vec3{-30, 0, 90}, Vec3{0, 0, 170}}) {
      nodes.push_back(&Node(at, RoadType::SpawnPoint));
      nodes.back()->nextNodes = {&sink};
    }
    Spawner(kZero);
  });
  auto& manager = *TrafficManager::Instance;
  manager.spawnInterval = 0.1F;
  player.Wait(2);
  std::set<int> used;
  for (const Object* car : manager.activeCars) {
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (Distance(car->Position(), nodes[i]->object->Position()) < 1) used.insert(int(i));
    }
  }
  EXPECT_EQ(used, (std::set<int>{0, 1}));
  EXPECT_EQ(manager.activeCars.size(), 2U);
}

// Of two unseen places, at least every other car goes where its road soon brings it into view: round the end of a
// wall rather than behind the camera and away.
TEST(TrafficManager, PrefersAPlaceFromWhichTheCarDrivesIntoView) {
  Player player;
  WaypointNode* coming = nullptr;
  player.Stage([&] {
    NewObject("Camera", {0, 1.5F, 0}).Add<Camera>();
    Object& wall = NewObject("Wall", {40, 2, 60});
    AddBoxCollider(wall, kZero, {30, 4, 1});
    coming = &Node({40, 0, 70}, RoadType::SpawnPoint);
    coming->nextNodes = {&Node({10, 0, 70})};
    Node({0, 0, -80}, RoadType::SpawnPoint).nextNodes = {&Node({0, 0, -120})};
    Spawner(kZero);
  });
  auto& manager = *TrafficManager::Instance;
  manager.spawnInterval = 0.1F;
  for (int pair = 0; pair < 6; ++pair) {
    int cameIntoView = 0;
    for (int car = 0; car < 2; ++car) {
      ASSERT_TRUE(player.WaitUntil([&] { return !manager.activeCars.empty(); }, 1));
      Object* placed = manager.activeCars.front();
      cameIntoView += Distance(placed->Position(), coming->object->Position()) < 1;
      Destroy(placed);
      player.Frames(2);
    }
    EXPECT_GE(cameIntoView, 1) << pair;
  }
}

TEST(TrafficManager, RemovesCarsBeyondTheDespawnDistanceAndAtTheEndOfTheirRoad) {
  Player player;
  Object* marker = nullptr;
  player.Stage([&] {
    WaypointNode& sink = Node({0, 0, 120});
    Node({0, 0, 160}, RoadType::SpawnPoint).nextNodes = {&sink};  // 160 m from the player once raised
    Spawner(kZero);
    marker = FindWithTag("Player");
  });
  auto& manager = *TrafficManager::Instance;
  marker->SetPosition({0, 0.5F, 0});
  manager.spawnInterval = 0.1F;
  player.Wait(0.3F);
  ASSERT_EQ(manager.activeCars.size(), 1U);
  player.Wait(0.5F);
  EXPECT_EQ(manager.activeCars.size(), 1U) << "exactly 160 m away stays";
  manager.spawnInterval = 100;
  marker->SetPosition({0, 0.5F, -0.5F});
  player.Frames(2);
  EXPECT_EQ(manager.activeCars.size(), 0U);
}

TEST(TrafficManager, MissingPartsAreLoggedAndHarmless) {
  Player player;
  player.Stage([] {
    Node({0, 0, 100}, RoadType::SpawnPoint);
    NewObject("Traffic").Add<TrafficManager>();
    NewObject("Second").Add<TrafficManager>();
  });
  EXPECT_EQ(player.Logged("[TrafficManager] Player tag پیدا نشد!"), 1);
  EXPECT_EQ(player.Logged("[TrafficManager] 1 نود spawn پیدا شد."), 1);
  EXPECT_EQ(FindAll<TrafficManager>().size(), 1U);
  player.Wait(4);
  EXPECT_TRUE(TrafficManager::Instance->activeCars.empty());
}

// ---- Drivers

struct Road {
  WaypointNode* start;
  WaypointNode* left;
  WaypointNode* right;
};

// A traffic car of the city on a road that forks after 40 m.
class TrafficDriver : public testing::Test {
 protected:
  void Build(bool withSpawner) {
    player.Stage([&, withSpawner] {
      Object& ground = NewObject("Ground");
      AddBoxCollider(ground, {0, -1, 0}, {600, 2, 600});
      WaypointNode& start = Node({0, 0, 40});
      WaypointNode& left = Node({-30, 0, 70});
      WaypointNode& right = Node({30, 0, 70});
      start.nextNodes = {nullptr, &left, &right};
      road = {&start, &left, &right};
      if (withSpawner) NewObject("Traffic").Add<TrafficManager>();
      car = &Instantiate(TrafficCarTemplates()[0], {0, 0.3F, 0}, kNoRotation);
    });
    driver = car->Get<NPCVehicleController>();
  }

  Player player;
  Road road{};
  Ref<Object> car;
  NPCVehicleController* driver = nullptr;
};

TEST_F(TrafficDriver, TakesTheFirstOfTwoEquallyStraightBranchesAndLeavesAtTheEnd) {
  Build(true);
  EXPECT_EQ(driver->currentTarget.Get(), road.start);  // the nearest node
  ASSERT_TRUE(player.WaitUntil([&] { return driver->currentTarget.Get() != road.start; }, 20));
  EXPECT_EQ(driver->currentTarget.Get(), road.left);
  EXPECT_GT(driver->carController->speed, 20);
  EXPECT_TRUE(driver->carController->externalControl);
  EXPECT_EQ(driver->carController->handbrakeInput, 0);
  ASSERT_TRUE(player.WaitUntil([&] { return !car; }, 20)) << "the road ends at the branch";
}

TEST_F(TrafficDriver, WithoutASpawnerStaysAtItsLastNode) {
  Build(false);
  ASSERT_TRUE(player.WaitUntil([&] { return driver->currentTarget.Get() == road.left; }, 20));
  player.Wait(8);
  ASSERT_TRUE(car);
  EXPECT_EQ(driver->currentTarget.Get(), road.left) << "it keeps circling its last node";
}

TEST_F(TrafficDriver, HoldsTheSpeedOfItsTargetWithinItsBand) {
  Build(true);
  player.Frames(1);
  driver->currentTarget->speedLimit = 40;
  struct Case {
    float speed;
    float throttle, brake;  // where the pedals head
  };
  for (const Case& c :
       std::vector<Case>{{10, 1, 0}, {37.9F, 0.105F, 0}, {38, 0.3F, 0}, {44, 0.3F, 0}, {44.5F, 0, 0.5F}}) {
    for (int step = 0; step < 400; ++step) {
      driver->carController->speed = c.speed;
      driver->DriveStep();
    }
    EXPECT_NEAR(driver->throttleInput, c.throttle, 0.01F) << c.speed;
    EXPECT_NEAR(driver->brakeInput, c.brake, 0.01F) << c.speed;
  }
  driver->SetWaiting(true);
  driver->DriveStep();
  EXPECT_EQ(driver->throttleInput, 0);
  EXPECT_EQ(driver->brakeInput, 1);
}

TEST_F(TrafficDriver, ReachesATargetOnlyStrictlyInsideTheThreshold) {
  Build(true);
  player.Frames(1);
  driver->reachThreshold = 4;
  car->SetPosition(road.start->object->Position() + Vec3{0, 3, -4});
  driver->currentTarget = road.start;
  driver->DriveStep();
  EXPECT_EQ(driver->currentTarget.Get(), road.start) << "4 m away horizontally, whatever the height";
  car->SetPosition(road.start->object->Position() + Vec3{0, 0, -3.99F});
  driver->DriveStep();
  EXPECT_NE(driver->currentTarget.Get(), road.start);
}

TEST_F(TrafficDriver, BrakesForWhatItsRaysSeeInItsLaneNearerThanTheStoppingDistance) {
  Build(true);
  player.Frames(1);
  Object& wall = NewObject("Wall", car->ToWorld({0, 1, 12}));
  AddBoxCollider(wall, kZero, {6, 2, 0.5F});
  player.Frames(2);
  driver->DriveStep();
  EXPECT_FALSE(driver->isBraking) << "12 m ahead";
  wall.SetPosition(car->ToWorld({1.5F, 1, 4}));
  wall.Get<Collider>()->size = {1.6F, 2, 0.5F};
  player.Frames(2);
  driver->DriveStep();
  EXPECT_TRUE(driver->isBraking) << "4 m ahead at the lane's edge, seen by a side ray";
  wall.SetPosition(car->ToWorld({3.5F, 1, 5}));
  player.Frames(2);
  driver->DriveStep();
  EXPECT_FALSE(driver->isBraking) << "in the next lane";
}

// A traffic car that stands across the way is waited for a few seconds and then passed, as cars turning across each
// other at a crossing must do; one that stands in the lane facing the same way is waited for as long as it stands.
TEST_F(TrafficDriver, WaitsForTrafficAcrossItsWayOnlyAWhile) {
  for (const bool across : {true, false}) {
    Build(true);
    WaypointNode& onwards = Node(across ? Vec3{40, 0, 8} : Vec3{0, 0, 60});
    Object& other = Instantiate(StillCar(), {0, 0, 8}, across ? Euler(0, 90, 0) : kNoRotation);
    other.Get<NPCVehicleController>()->currentTarget = &onwards;
    player.Wait(1);
    EXPECT_TRUE(driver->isBraking) << across;
    const bool goesOn = player.WaitUntil([&] { return !driver->isBraking; }, 12);
    EXPECT_EQ(goesOn, across);
  }
}

// Counts the knocks that a car takes from traffic.
class Knocks : public Component {
 public:
  int count = 0;
  void OnCollision(const Collision& collision) override {
    if (collision.other && collision.other->GetInParents<NPCVehicleController>()) ++count;
  }
};

// Each of the eight cars stands in a lane of its own straight road, 130 m ahead of a traffic car and off the middle
// of the lane, to one side or the other; on a ninth road one stands in the next lane. The traffic stops behind each of
// the eight, well clear, passes the ninth, and drives on once the way is clear.
TEST(TrafficDriverAhead, StopsBehindAnyCarInItsLaneAndNotForOneInTheNext) {
  Player player;
  const std::vector<CarModel>& models = CarModels();
  std::vector<Object*> traffic, standing;
  std::vector<Knocks*> knocks;
  player.Stage([&] {
    Object& ground = NewObject("Ground");
    AddBoxCollider(ground, {0, -1, 0}, {800, 2, 800});
    NewObject("Traffic").Add<TrafficManager>();
    for (size_t road = 0; road <= models.size(); ++road) {
      const float x = float(road) * 15 - 60;
      std::vector<WaypointNode*> nodes;
      for (int i = 0; i <= 15; ++i) nodes.push_back(&Node({x, 0, float(i) * 20 - 100}));
      for (size_t i = 0; i + 1 < nodes.size(); ++i) nodes[i]->nextNodes = {nodes[i + 1]};
      Object& car = Instantiate(TrafficCarTemplates()[0], {x, 0.3F, -100}, kNoRotation);
      car.Get<NPCVehicleController>()->currentTarget = nodes[1];
      traffic.push_back(&car);
      const bool nextLane = road == models.size();
      const float aside = nextLane ? 3.5F : road % 2 ? 0.9F : -0.9F;
      Object& other = NewObject("Standing", {x + aside, 0.3F, 30});
      CarController& controller = BuildComputerCar(other, models[nextLane ? 0 : road], Color::Hex(0x808080));
      controller.brakeInput = controller.handbrakeInput = 1;
      knocks.push_back(&other.Add<Knocks>());
      standing.push_back(&other);
    }
  });
  std::vector<float> fastest(traffic.size());
  for (int i = 0; i < 25 * 10; ++i) {
    player.Wait(0.1F);
    for (size_t car = 0; car < traffic.size(); ++car)
      fastest[car] = std::max(fastest[car], traffic[car]->Get<CarController>()->speed);
  }
  for (size_t car = 0; car < traffic.size(); ++car) {
    const std::string name = car < models.size() ? models[car].id : "next lane";
    EXPECT_GT(fastest[car], 36) << name;
    EXPECT_EQ(knocks[car]->count, 0) << name;
    const float gap = standing[car]->Position().z - traffic[car]->Position().z;
    if (car < models.size()) {
      EXPECT_LT(traffic[car]->Get<CarController>()->speed, 1) << name;
      EXPECT_GT(gap, 5) << name;
      EXPECT_LT(gap, 16) << name;
    } else {
      EXPECT_LT(gap, 0) << "it passed the car in the next lane";
    }
  }
  for (size_t car = 0; car < models.size(); ++car) Destroy(standing[car]);
  player.Wait(5);
  for (size_t car = 0; car < models.size(); ++car)
    EXPECT_GT(traffic[car]->Get<CarController>()->speed, 15) << models[car].id << " goes on when the way clears";
}

// ---- Lights

class TrafficLight : public testing::Test {
 protected:
  void SetUp() override {
    player.Stage([&] {
      Object& ground = NewObject("Ground");
      AddBoxCollider(ground, {0, -1, 0}, {600, 2, 600});
      WaypointNode& b = Node({0, 0, 400});
      Object& pole = NewObject("Light", {0, 0, 30});
      light = &pole.Add<TrafficLightController>();
      light->greenDuration = 2;
      light->yellowDuration = 1;
      light->redDuration = 3;
      light->startOffset = 0.5F;
      AddTrigger(pole, {0, 1, 10}, {4, 2, 30});  // from 25 m to 55 m
      // Standing at the start of the zone.
      car = &Instantiate(TrafficCarTemplates()[0], {0, 0.3F, 27}, kNoRotation);
      car->Get<NPCVehicleController>()->currentTarget = &b;
    });
    driver = car->Get<NPCVehicleController>();
  }

  Player player;
  TrafficLightController* light = nullptr;
  Object* car = nullptr;
  NPCVehicleController* driver = nullptr;
};

TEST_F(TrafficLight, CyclesAfterItsOffsetAndHoldsCarsInItsZoneOnYellowAndRed) {
  EXPECT_EQ(light->CurrentState(), LightState::Green);
  const auto stateAt = [&](float seconds) {
    player.Wait(seconds);
    return light->CurrentState();
  };
  // It entered on green and is still inside when the light turns yellow: it stops at once.
  EXPECT_EQ(stateAt(0.6F), LightState::Green);
  EXPECT_EQ(light->waitingCars.size(), 1U);
  EXPECT_FALSE(driver->isWaiting);
  EXPECT_EQ(stateAt(2), LightState::Yellow);
  EXPECT_TRUE(driver->isWaiting);
  EXPECT_EQ(driver->brakeInput, 1);
  EXPECT_EQ(stateAt(1), LightState::Red);
  player.Wait(2.5F);
  EXPECT_LT(driver->carController->speed, 1);
  EXPECT_EQ(light->waitingCars.size(), 1U);
  EXPECT_EQ(stateAt(0.6F), LightState::Green);
  EXPECT_FALSE(driver->isWaiting) << "green lets it go while it is still in the zone";
  ASSERT_TRUE(player.WaitUntil([&] { return light->waitingCars.empty(); }, 10));
  EXPECT_FALSE(driver->isWaiting);
}

TEST_F(TrafficLight, ListsACarOnceAndForgetsOneRemovedInsideItsZone) {
  player.Wait(2.8F);
  ASSERT_EQ(light->CurrentState(), LightState::Yellow);
  // The car's body and its wheels' colliders all lie in the zone; it is listed once.
  EXPECT_EQ(light->waitingCars.size(), 1U);
  Destroy(car);
  player.Wait(8);
  EXPECT_EQ(light->waitingCars.size(), 1U);
  EXPECT_EQ(light->waitingCars.front().Get(), nullptr);
}

}  // namespace
}  // namespace Tovra
