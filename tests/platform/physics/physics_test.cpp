/*
 * Runs small staged scenes through the physics engine and compares the motion, contacts, triggers
 * and queries with values worked out by hand. AddCrate and AddGround build the bodies inside a
 * Stage call, and the Listener on each crate records callbacks and can push in every physics step.
 * Simulated time then passes through Wait or Frames before the results are read. Positions are
 * chosen so that faces fall on round numbers.
 */
#include "platform/physics/physics.h"
#include "support/player.h"

namespace Tovra {
namespace {

// Writes down what its object hears, and runs a push in every physics step.
class Listener : public Component {
 public:
  std::vector<Collision> collisions;
  std::vector<std::string> crossings;
  std::function<void()> push;

  void OnPhysicsStep() override {
    if (push) push();
  }
  void OnCollision(const Collision& collision) override { collisions.push_back(collision); }
  void OnTriggerEnter(Collider& other) override { crossings.push_back("enter " + other.object->name); }
  // Stay is reported again and again while the overlap lasts, so a repeat of the last entry is
  // dropped. That leaves one line for a visit, whatever the number of steps.
  void OnTriggerStay(Collider& other) override {
    if (crossings.empty() || crossings.back() != "stay " + other.object->name)
      crossings.push_back("stay " + other.object->name);
  }
  void OnTriggerExit(Collider& other) override { crossings.push_back("exit " + other.object->name); }
};

// Both references point into components owned by the staged object, so a Crate must not be used
// after that object is gone.
struct Crate {
  RigidBody& body;
  Listener& listener;
};

// The box is 1 m on each side around the object's origin, so a crate at rest on the ground has its
// origin at y = 0.5.
Crate AddCrate(const std::string& name, Vec3 at, float mass = 10) {
  Object& object = NewObject(name, at);
  auto& body = object.Add<RigidBody>();
  body.mass = mass;
  AddBoxCollider(object, kZero, Vec3(1));
  return {body, object.Add<Listener>()};
}

// A box 2 m high centred at y = -1 puts the surface at y = 0.
void AddGround() { AddBoxCollider(NewObject("Ground"), {0, -1, 0}, {4000, 2, 4000}); }

TEST(Physics, ForcesAccelerationsAndVelocityChangesAct) {
  struct Case {
    ForceMode mode;
    float mass;
    float expected;  // m/s sideways after one second
  };
  // The push of 10 repeats in each step. As a force it gives 10 / 1 = 10 or 10 / 50 = 0.2 m/s
  // after a second, and as an acceleration the mass drops out. A velocity change adds the full 10
  // each time, so 500 stands for 50 steps a second.
  for (const Case& test : {Case{ForceMode::Force, 1, 10}, Case{ForceMode::Force, 50, 0.2F},
                           Case{ForceMode::Acceleration, 50, 10}, Case{ForceMode::VelocityChange, 50, 500}}) {
    SCOPED_TRACE(test.mass);
    Player player;
    RigidBody* body = nullptr;
    player.Stage([&] {
      // There is no ground in this scene, so friction and contacts cannot disturb the sideways
      // speed.
      Crate crate = AddCrate("Crate", {0, 100, 0}, test.mass);
      body = &crate.body;
      crate.listener.push = [body, test] { body->AddForce(kRight * 10.F, test.mode); };
    });
    player.Wait(1);
    EXPECT_NEAR(body->velocity.x, test.expected, 0.03F * test.expected);
  }
}

TEST(Physics, ABodyFallsLandsAndReportsTheImpactOnce) {
  Player player;
  // Crate has reference members and so no default constructor; the optional lets it be filled in
  // later, inside the staging.
  std::optional<Crate> crate;
  player.Stage([&] {
    AddGround();
    crate.emplace(AddCrate("Crate", {0, 5.5F, 0}));
  });
  player.Wait(3);
  EXPECT_NEAR(crate->body.object->Position().y, 0.5F, 0.02F);
  EXPECT_LT(Length(crate->body.velocity), 0.05F);
  ASSERT_EQ(crate->listener.collisions.size(), 1U) << "Resting contact is not a new collision";
  const Collision& impact = crate->listener.collisions.front();
  EXPECT_EQ(impact.other->name, "Ground");
  // The underside starts at 5.5 - 0.5 = 5 m, so energy conservation gives the speed at impact as
  // the root of 2 · g · 5. The value must be taken before the contact is solved, when the body
  // would already be stopped.
  EXPECT_NEAR(Length(impact.relativeVelocity), std::sqrt(2 * Physics::kGravity * 5), 0.5F) << "Before the bounce";
  EXPECT_NEAR(impact.point.y, 0, 0.05F);
  EXPECT_GT(impact.normal.y, 0.99F) << "Away from the ground";
}

TEST(Physics, MovingTheCentreOfMassKeepsTheBodyInPlaceAndChangesHowItTurns) {
  Player player;
  std::optional<Crate> crate;
  player.Stage([&] {
    AddGround();
    crate.emplace(AddCrate("Crate", {0, 0.5F, 0}));
  });
  RigidBody& body = crate->body;
  player.Wait(1);
  // The new centre is 0.3 m to the side, still within the 0.5 m half width, so the crate has no
  // reason to tip over.
  body.SetCenterOfMass({0.3F, -0.2F, 0});
  player.Wait(1);
  EXPECT_LT(Distance(body.object->Position(), {0, 0.5F, 0}), 0.01F);
  EXPECT_GT(Dot(body.object->Up(), kUp), 0.9999F);

  // A push through the centre of mass slides it; the same push at the old centre also turns it.
  for (const bool atCenter : {true, false}) {
    // Pose and both velocities are reset for each round; otherwise the second would inherit the
    // motion of the first.
    body.object->SetPose({0, 5, 0}, kNoRotation);
    body.velocity = body.angularVelocity = kZero;
    crate->listener.push = [&body, atCenter] {
      // Pushing at the object's origin leaves a sideways lever arm of 0.3 m to the shifted centre,
      // and that is what makes the body spin.
      body.AddForceAt(kForward * 20.F, atCenter ? body.WorldCenterOfMass() : body.object->Position());
    };
    player.Frames(5);
    EXPECT_EQ(Length(body.angularVelocity) > 0.1F, !atCenter);
    EXPECT_GT(body.velocity.z, 0.1F);
  }
}

TEST(Physics, DampingSlowsABody) {
  std::vector<float> speeds;
  for (const float damping : {0.F, 1.F}) {
    Player player;
    RigidBody* body = nullptr;
    player.Stage([&] {
      body = &AddCrate("Crate", {0, 100, 0}).body;
      body->linearDamping = damping;
      body->velocity = kRight * 10.F;
    });
    player.Wait(1);
    speeds.push_back(body->velocity.x);
  }
  EXPECT_NEAR(speeds[0], 10, 0.01F);
  // Damping of 1 per second decays the speed exponentially: 10 · e^-1 is about 3.68 m/s after one
  // second.
  EXPECT_NEAR(speeds[1], 10 * std::exp(-1.F), 0.1F);
}

TEST(Physics, TriggersSeeBodiesComeStayAndGo) {
  Player player;
  Listener* zone = nullptr;
  std::optional<Crate> crate;
  player.Stage([&] {
    AddGround();
    Object& volume = NewObject("Zone", {0, 3, 0});
    // The zone spans y = 2 to 4. The crate falls in from y = 8 and comes to rest with its top at y
    // = 1, so it has to enter and leave completely.
    AddTrigger(volume, kZero, {4, 2, 4});
    zone = &volume.Add<Listener>();
    // The post spans x = 0.9 to 1.1 and the crate x = -1 to 0, so they never touch. It overlaps
    // the zone from the start, yet must not appear in the crossings, because it has no body.
    AddBoxCollider(NewObject("Post", {1, 3, 0}), kZero, {0.2F, 0.2F, 0.2F});  // fixed, inside the zone
    crate.emplace(AddCrate("Crate", {-0.5F, 8, 0}));
  });
  player.Wait(3);
  EXPECT_THAT(zone->crossings, testing::ElementsAre("enter Crate", "stay Crate", "exit Crate"));
  EXPECT_THAT(crate->listener.crossings, testing::ElementsAre("enter Zone", "stay Zone", "exit Zone"));
  ASSERT_EQ(crate->listener.collisions.size(), 1U) << "A trigger is not solid";
  EXPECT_EQ(crate->listener.collisions.front().other->name, "Ground");
}

TEST(Physics, QueriesFindTheNearestSolidThingExactly) {
  Player player;
  Object* car = nullptr;
  player.Stage([&] {
    AddGround();
    AddTrigger(NewObject("Zone", {0, 1, 30}), kZero, {6, 2, 6});
    Object& wall = NewObject("Wall", {0, 2, 40});
    // The wall is 1 m thick around z = 40, so its near face is at z = 39.5, the distance expected
    // of a ray from z = 0. Its width of 400 also covers the rays at x = 150.
    AddBoxCollider(wall, kZero, {400, 4, 1});
    wall.layer = Layers::Define("Walls");
    car = AddCrate("Car", {0, 0.5F, 20}).body.object;
    // The roof is a second collider on a child without a body of its own. It belongs to the car's
    // body, so excluding the car has to exclude it too.
    AddBoxCollider(car->AddChild("Roof", {0, 1, 0}), kZero, Vec3(1));
  });
  player.Wait(1);

  struct Case {
    const char* what;
    Vec3 from;
    QueryFilter filter;
    const char* hit;
    float distance;
  };
  const LayerMask noWalls = kAllLayers & ~Layers::Mask(Layers::Find("Walls"));
  for (const Case& test : {
           Case{"down onto the ground, far from its middle", {1234.5F, 7, -987.25F}, {}, "Ground", 7},
           Case{"through the zone onto the wall", {150, 1, 0}, {}, "Wall", 39.5F},
           Case{"onto the body", {0, 1, 0}, {}, "Car", 19.5F},
           Case{"past the body and its children", {0, 1, 0}, {.except = car}, "Wall", 39.5F},
           Case{"past bodies", {0, 1, 0}, {.fixedOnly = true}, "Wall", 39.5F},
           Case{"past a layer", {150, 1, 0}, {.layers = noWalls}, "", 0},
       }) {
    SCOPED_TRACE(test.what);
    // The ground case looks straight down and the others look along z. An empty name means that
    // nothing may be hit.
    const Vec3 direction = test.hit == std::string("Ground") ? -kUp : kForward;
    const auto hit = Physics::Raycast(test.from, direction, 100, test.filter);
    ASSERT_EQ(hit.has_value(), *test.hit != 0);
    if (!hit) continue;
    // A collider that is part of a body is named after the body, so a ray that meets the roof
    // still counts as the car.
    EXPECT_EQ(hit->collider->Body() ? hit->collider->Body()->object->name : hit->collider->object->name, test.hit);
    EXPECT_NEAR(hit->distance, test.distance, 0.001F);
    EXPECT_NEAR(Distance(hit->point, test.from + direction * test.distance), 0, 0.002F);
  }

  // The distance is how far the sphere's centre travels: it stops one radius short of the face,
  // 39.5 - 0.5 = 39.
  const auto swept = Physics::SphereCast({150, 1.5F, 0}, 0.5F, kForward, 100);
  ASSERT_TRUE(swept);
  EXPECT_NEAR(swept->distance, 39, 0.01F);
  EXPECT_NEAR(swept->normal.z, -1, 0.01F);
  EXPECT_FALSE(Physics::Raycast({0, 2, 40}, kForward, 10)) << "A ray that starts inside does not see it";

  const auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> list;
    for (const Collider* collider : found) list.push_back(collider->object->name);
    return list;
  };
  // With radius 1 the sphere reaches z = 39.9, past the face at 39.5; from 38.4 it reaches 39.4
  // and misses.
  EXPECT_THAT(names(Physics::OverlapSphere({0, 2, 38.9F}, 1)), testing::ElementsAre("Wall"));
  EXPECT_THAT(names(Physics::OverlapSphere({0, 2, 38.4F}, 1)), testing::IsEmpty());
  // The sphere covers y = 0.8 to 1.2 and so straddles the top of the car and the bottom of the
  // roof at y = 1. Overlaps list colliders, not bodies, so both appear.
  EXPECT_THAT(names(Physics::OverlapSphere({0, 1, 20}, 0.2F)), testing::UnorderedElementsAre("Car", "Roof"));
}

}  // namespace
}  // namespace Tovra
