#include "content/driving/walker_figure.h"
#include "content/kit/kit.h"
#include "driving/character/character_pose.h"
#include "driving/character/tovra_character_camera.h"
#include "platform/physics/collider.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

using namespace Character;

struct Walker {
  TovraCharacterController* controller;
  Animator* animator;
  TovraCharacterCamera* camera;
  Object* object;
};

// The walking character on the empty plain, away from the car, facing forward, with `furnish` placing obstacles.
Walker StageWalker(Player& player, const std::function<void()>& furnish = {}) {
  Walker walker{};
  OpenTestTrack(player, 0, [&](const DrivingScene&) {
    if (furnish) furnish();
    Object& body = Instantiate(WalkerTemplate(), {20, 0.01F, 0}, kNoRotation);
    Object& camera = NewObject("Camera");
    walker.camera = &camera.Add<TovraCharacterCamera>();
    walker.camera->target = &body;
    walker.controller = body.Get<TovraCharacterController>();
    walker.controller->cameraTransform = &camera;
    walker.controller->joystick = NewObject("Joystick").Add<TovraTouchJoystick>();
    walker.camera->character = *walker.controller;
    walker.animator = body.Get<Animator>();
    walker.object = &body;
  });
  // The keys that walk would drive the car too, as they do not once the driver has stepped out.
  Vehicles::ActivePlayer()->SetEnabled(false);
  player.Frames(5);
  return walker;
}

void AddBlock(Vec3 center, Vec3 size) { AddBoxCollider(NewObject("Block", center), kZero, size); }

TEST(TovraCharacterController, WalksThenRunsAtTheirSpeedsRelativeToTheCamera) {
  Player player;
  Walker walker = StageWalker(player);
  const Vec3 start = walker.object->Position();
  player.Hold(Key::W, 1);
  const Vec3 walked = walker.object->Position() - start;
  EXPECT_NEAR(walked.z, 2.2F, 0.25F);
  EXPECT_NEAR(walked.x, 0, 0.05F);
  EXPECT_EQ(walker.animator->State(), CharacterPose::kMove);
  EXPECT_FALSE(walker.animator->GetBool(TovraCharacterController::kIsRunning));

  // The camera turned to the right makes forward the world's right.
  walker.camera->ResetYawTo(90);
  walker.controller->OnRunButtonToggle();
  player.Frames(2);
  const Vec3 before = walker.object->Position();
  player.Hold(Key::W, 1);
  const Vec3 ran = walker.object->Position() - before;
  // The character turns towards the new way at its own rate, and the camera follows it round.
  EXPECT_NEAR(Length(ran), 5.2F, 0.3F);
  EXPECT_GT(ran.x, 4.5F);
  EXPECT_TRUE(walker.animator->GetBool(TovraCharacterController::kIsRunning));
  player.Frames(25);
  EXPECT_EQ(walker.animator->State(), CharacterPose::kIdle);
  EXPECT_FALSE(walker.controller->IsMoving());
}

TEST(TovraCharacterController, AJoystickBelowATenthOfItsRangeLeavesItStanding) {
  Player player;
  TovraTouchJoystick* stick = nullptr;
  Walker walker = StageWalker(player, [&] {
    Canvas& screen = Kit::Screen(NewObject("Screen"));
    Panel& base = Kit::Stack(screen).Size(220, 220).Paint(kBlack.WithAlpha(0.3F)).TakePointer().At(Anchor::kCenter);
    stick = &base.object->Add<TovraTouchJoystick>();
    stick->background = base;
    stick->handle = Kit::Stack(base).Size(80, 80).IgnorePointer().At(Anchor::kCenter);
    stick->handleRange = 100;
  });
  walker.controller->joystick = *stick;
  Ui::LayOut();
  const Vec2 centre = stick->background->rect.Center();  // on any screen size
  struct Case {
    float push;    // units up from the centre
    float metres;  // walked in a second
  };
  for (const Case c : {Case{8, 0}, Case{12, 2.2F}, Case{300, 2.2F}}) {
    const Vec3 start = walker.object->Position();
    player.PostTouch(InputEvent::Kind::TouchDown, centre);
    player.PostTouch(InputEvent::Kind::TouchMove, centre - Vec2(0, c.push));
    player.Wait(1);
    EXPECT_NEAR(Length(walker.object->Position() - start), c.metres, 0.2F) << c.push;
    EXPECT_LE(Length(stick->InputVector()), 1.F);
    player.Lift();
    EXPECT_EQ(stick->InputVector(), Vec2(0));
  }
}

TEST(TovraCharacterController, StepsUpAKerbAndStopsAtAWallAndACar) {
  struct Case {
    float height;  // m of the block two metres ahead
    bool climbs;
  };
  for (const Case c : {Case{0.15F, true}, Case{0.2F, true}, Case{0.6F, false}, Case{3, false}}) {
    Player player;
    Walker walker = StageWalker(player, [&] { AddBlock({20, c.height / 2, 6}, {8, c.height, 6}); });
    player.Hold(Key::W, 3);
    const Vec3 at = walker.object->Position();
    if (c.climbs) {
      EXPECT_GT(at.z, 4) << c.height;
      EXPECT_NEAR(at.y, c.height, 0.03F) << c.height;
    } else {
      EXPECT_LT(at.z, 2.75F) << c.height;
      EXPECT_GT(at.z, 2.5F) << c.height;
      EXPECT_LT(at.y, 0.05F) << c.height;
    }
  }
  // The car stands at the origin, nose forward: walking at its front ends at its body.
  Player player;
  Walker walker = StageWalker(player);
  walker.object->SetPosition({0, 0.01F, 6});
  walker.camera->ResetYawTo(180);
  walker.camera->autoAlignEnabled = false;
  player.Hold(Key::W, 3);
  EXPECT_LT(walker.object->Position().z, 2.4F);
  EXPECT_GT(walker.object->Position().z, 2.1F);
}

TEST(TovraCharacterController, JumpsToItsHeightAndStandsUpToJumpFromSitting) {
  Player player;
  Walker walker = StageWalker(player);
  walker.controller->OnJumpButton();
  float peak = 0;
  for (int frame = 0; frame < 60; ++frame) {
    player.Frames(1);
    peak = std::max(peak, walker.object->Position().y);
  }
  EXPECT_NEAR(peak, 1.4F, 0.12F);
  EXPECT_TRUE(walker.controller->isGrounded);
  EXPECT_FALSE(walker.animator->GetTrigger(TovraCharacterController::kJump));

  // Sitting while walking stops it at once.
  player.SetKey(Key::W, true);
  player.Frames(10);
  walker.controller->OnSitButton();
  player.Frames(1);
  const Vec3 sat = walker.object->Position();
  player.Frames(10);
  player.SetKey(Key::W, false);
  EXPECT_LT(Length(walker.object->Position() - sat), 0.01F);
  EXPECT_EQ(walker.animator->GetFloat(TovraCharacterController::kSpeed), 0.F);
  EXPECT_EQ(walker.animator->State(), CharacterPose::kSit);

  walker.controller->OnJumpButton();
  EXPECT_FALSE(walker.controller->isSitting);
  player.Frames(10);
  EXPECT_GT(walker.object->Position().y, 0.5F);
  EXPECT_EQ(walker.animator->State(), CharacterPose::kAir);
}

TEST(TovraCharacterCamera, PitchStopsAtItsLimitsAndASecondFingerIsIgnored) {
  Player player;
  Walker walker = StageWalker(player);
  TovraCharacterCamera& camera = *walker.camera;
  // Dragging down the screen looks down on the character, and up looks up.
  player.Drag({640, 20}, {640, 700});
  player.Drag({640, 20}, {640, 700});
  EXPECT_FLOAT_EQ(camera.Pitch(), camera.maxPitch);
  player.Drag({640, 700}, {640, 20});
  player.Drag({640, 700}, {640, 20});
  EXPECT_FLOAT_EQ(camera.Pitch(), camera.minPitch);

  const float yaw = camera.Yaw();
  player.PostTouch(InputEvent::Kind::TouchDown, {600, 360}, 0);
  player.Frames(1);
  player.PostTouch(InputEvent::Kind::TouchDown, {900, 360}, 1);
  player.Frames(1);
  player.PostTouch(InputEvent::Kind::TouchMove, {1100, 360}, 1);  // the second finger
  player.Frames(1);
  EXPECT_FLOAT_EQ(camera.Yaw(), yaw);
  player.PostTouch(InputEvent::Kind::TouchMove, {640, 360}, 0);  // the first
  player.Frames(1);
  EXPECT_GT(camera.Yaw(), yaw + 5);
  player.Lift(0);
  player.Lift(1);
}

TEST(TovraCharacterCamera, TurnsBehindAWalkingCharacterOnlyAfterTheDelay) {
  Player player;
  Walker walker = StageWalker(player);
  TovraCharacterCamera& camera = *walker.camera;
  camera.ResetYawTo(0);
  walker.object->SetRotation(Euler(0, 90, 0));
  // Walking to the camera's right turns the character to face the world's right.
  player.PostTouch(InputEvent::Kind::TouchDown, {640, 360});
  player.Frames(1);
  player.PostTouch(InputEvent::Kind::TouchUp, {640, 360});
  player.SetKey(Key::D, true);
  player.Wait(1);
  EXPECT_NEAR(camera.Yaw(), 0, 0.5F);
  player.Wait(0.8F);
  player.SetKey(Key::D, false);
  EXPECT_GT(camera.Yaw(), 20);
}

}  // namespace
}  // namespace Tovra
