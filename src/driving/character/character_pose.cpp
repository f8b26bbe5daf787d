/*
 * Poses a jointed figure from its animator's state and speed, without recorded clips. Configure
 * sets up the states and the transitions between them. On each frame the stride advances, Target
 * works out the wanted angles, the shown angles ease towards them and Apply writes the result to
 * the joints.
 */
#include "driving/character/character_pose.h"

#include "driving/character/tovra_character_controller.h"
#include "platform/core/time.h"

namespace Tovra::Character {
namespace {

using Controller = TovraCharacterController;

// A missing joint is skipped, so a figure may lack some of them.
void Turn(const Ref<Object>& joint, float pitch, float roll = 0) {
  if (joint) joint->SetLocalRotation(Euler(pitch, 0, roll));
}

}  // namespace

void CharacterPose::Configure(Animator& animator) {
  animator.startState = kIdle;
  const auto sitting = [](const Animator& a) { return a.GetBool(Controller::kIsSitting); };
  const auto moving = [](const Animator& a) { return a.GetFloat(Controller::kSpeed) > 0.05F; };
  // Landing waits until the air state has lasted more than 0.15, since the figure may still count
  // as grounded just after the jump trigger, which would end the pose at once.
  animator.transitions = {
      {.to = kSit, .when = sitting},
      {.from = kSit, .to = kIdle, .when = [](const Animator& a) { return !a.GetBool(Controller::kIsSitting); }},
      {.from = kIdle, .to = kAir, .trigger = Controller::kJump},
      {.from = kMove, .to = kAir, .trigger = Controller::kJump},
      {.from = kIdle, .to = kAir, .when = [](const Animator& a) { return !a.GetBool(Controller::kGrounded); }},
      {.from = kMove, .to = kAir, .when = [](const Animator& a) { return !a.GetBool(Controller::kGrounded); }},
      {.from = kAir,
       .to = kIdle,
       .when = [](const Animator& a) { return a.GetBool(Controller::kGrounded) && a.StateTime() > 0.15F; }},
      {.from = kIdle, .to = kMove, .when = moving},
      {.from = kMove, .to = kIdle, .when = [](const Animator& a) { return a.GetFloat(Controller::kSpeed) <= 0.05F; }},
  };
}

void CharacterPose::OnCreate() { animator = object->Get<Animator>(); }

CharacterPose::Angles CharacterPose::Target() const {
  Angles pose;
  const std::string state = animator ? animator->State() : std::string(kIdle);
  const float speed = animator ? animator->GetFloat(Controller::kSpeed) : 0;
  // A seated driver sits whatever the animator says, and without the drop, which would lower the
  // hips.
  if (seatedDriver || state == kSit) {
    pose.drop = seatedDriver ? 0 : sittingDrop;
    pose.thigh = {-88, -88};
    pose.shin = {85, 85};
    pose.arm = seatedDriver ? std::array{-55.F, -55.F} : std::array{-20.F, -20.F};
    pose.forearm = seatedDriver ? std::array{-30.F, -30.F} : std::array{-50.F, -50.F};
    pose.lean = seatedDriver ? -8 : 4;
    return pose;
  }
  if (state == kAir) {
    pose.thigh = {-45, -20};
    pose.shin = {70, 40};
    pose.arm = {-150, -150};
    pose.forearm = {-10, -10};
    return pose;
  }
  // Walking reaches full strength at speed 0.5, where running begins. At 0.75 walk is 1 and run
  // 0.5, which gives a swing of 39 degrees.
  const float run = Clamp01((speed - 0.5F) * 2), walk = Clamp01(speed * 2);
  const float swing = Lerp(28.F, 50.F, run) * walk, s = std::sin(stride);
  pose.thigh = {-swing * s, swing * s};
  // The cosine puts the knee a quarter cycle away from the thigh. Cutting it at zero bends each
  // knee in its own half of the cycle, and the added 4 keeps it from locking straight.
  pose.shin = {Lerp(5.F, 75.F, run) * walk * std::max(0.F, std::cos(stride)) + 4,
               Lerp(5.F, 75.F, run) * walk * std::max(0.F, -std::cos(stride)) + 4};
  // Each arm swings against the thigh of its own side.
  pose.arm = {swing * 0.8F * s, -swing * 0.8F * s};
  pose.forearm = {-Lerp(12.F, 80.F, run * walk), -Lerp(12.F, 80.F, run * walk)};
  pose.lean = Lerp(0.F, 12.F, run);
  // Breathing, when it stands.
  pose.nod = (1 - walk) * 2 * std::sin(float(Time::Now()) * 1.7F);
  return pose;
}

void CharacterPose::Apply(const Angles& pose) {
  if (hips) hips->SetLocalPosition({0, hipHeight - pose.drop, 0});
  Turn(spine, pose.lean + pose.nod * 0.5F);
  // The head turns back against the lean: 12 degrees at a full run are met by -7.2.
  Turn(head, -pose.lean * 0.6F - pose.nod);
  Turn(leftThigh, pose.thigh[0]);
  Turn(rightThigh, pose.thigh[1]);
  Turn(leftShin, pose.shin[0]);
  Turn(rightShin, pose.shin[1]);
  Turn(leftUpperArm, pose.arm[0], -6);
  Turn(rightUpperArm, pose.arm[1], 6);
  Turn(leftForearm, pose.forearm[0]);
  Turn(rightForearm, pose.forearm[1]);
}

void CharacterPose::OnFrame() {
  const float seconds = Time::Delta();
  // The stride moves on before Target reads it.
  const float speed = animator ? animator->GetFloat(Controller::kSpeed) : 0;
  // About 1.8 steps a second walking and 2.8 running, one step for each half of the cycle.
  stride += seconds * kPi * Lerp(1.8F, 2.8F, Clamp01((speed - 0.5F) * 2));
  const Angles target = Target();
  // The clamp keeps a long frame from overshooting: at a rate of 10, a frame of 0.2 seconds gives
  // 2, cut to 1, which lands on the target.
  const float t = Clamp01(blendRate * seconds);
  const auto blend = [t](float from, float to) { return from + (to - from) * t; };
  shown.drop = blend(shown.drop, target.drop);
  shown.lean = blend(shown.lean, target.lean);
  // Copied without blending, which would flatten and delay this small, slow sine.
  shown.nod = target.nod;
  for (size_t side = 0; side < 2; ++side) {
    shown.thigh[side] = blend(shown.thigh[side], target.thigh[side]);
    shown.shin[side] = blend(shown.shin[side], target.shin[side]);
    shown.arm[side] = blend(shown.arm[side], target.arm[side]);
    shown.forearm[side] = blend(shown.forearm[side], target.forearm[side]);
  }
  Apply(shown);
}

}  // namespace Tovra::Character
