#include "driving/character/tovra_character_controller.h"

#include "platform/core/time.h"

namespace Tovra::Character {
namespace {

constexpr float kIdleInput = 0.01F;       // squared length of the joystick below which it stands
constexpr float kGroundHold = -2;         // m/s that keep it pressed to the ground
constexpr float kLandingDamping = 0.05F;  // s
constexpr float kMoveDamping = 0.1F;      // s

Vec3 FlatUnit(Vec3 v) {
  v.y = 0;
  return Length(v) < 0.00001F ? kZero : Normalized(v);
}

}  // namespace

void TovraCharacterController::OnCreate() {
  cc = object->Get<CharacterCollider>();
  animator = object->Get<Animator>();
}

void TovraCharacterController::Stop(float damping, float seconds) {
  isMoving = false;
  if (!animator) return;
  animator->SetFloat(kSpeed, 0, damping, seconds);
  animator->SetBool(kIsRunning, false);
}

void TovraCharacterController::OnFrame() {
  if (!controlEnabled || !cc) return;
  const float seconds = Time::Delta();
  wasGrounded = isGrounded;
  isGrounded = cc->IsGrounded();
  if (animator) animator->SetBool(kGrounded, isGrounded);
  if (isGrounded) {
    if (velocity.y < 0) velocity.y = kGroundHold;
    if (!wasGrounded && resetJumpTriggerOnLanding) {
      if (animator) animator->ResetTrigger(kJump);
      if (!joystick || glm::dot(joystick->InputVector(), joystick->InputVector()) < kIdleInput)
        Stop(kLandingDamping, seconds);
    }
  }
  Move(seconds);
  velocity.y += gravity * seconds;
  cc->Move(velocity * seconds);
}

void TovraCharacterController::Move(float seconds) {
  if (isSitting) {
    isMoving = false;
    if (animator) {
      animator->SetFloat(kSpeed, 0);
      animator->SetBool(kIsRunning, false);
    }
    return;
  }
  const Vec2 input = joystick ? joystick->InputVector() : Vec2(0);
  if (glm::dot(input, input) < kIdleInput) return Stop(kMoveDamping, seconds);
  if (!cameraTransform) return;
  const Vec3 forward = FlatUnit(cameraTransform->Forward()), right = FlatUnit(cameraTransform->Right());
  const Vec3 direction = FlatUnit(forward * input.y + right * input.x);
  cc->Move(direction * (isRunning ? runSpeed : walkSpeed) * seconds);
  isMoving = direction != kZero;
  if (isMoving)
    object->SetRotation(Slerp(object->Rotation(), LookRotation(direction), Clamp01(rotationSpeed * seconds)));
  if (animator) {
    animator->SetFloat(kSpeed, isRunning ? 1.F : 0.5F, kMoveDamping, seconds);
    animator->SetBool(kIsRunning, isRunning);
  }
}

void TovraCharacterController::OnJumpButton() {
  if (!controlEnabled || !isGrounded) return;
  if (isSitting) {
    isSitting = false;
    if (animator) {
      animator->SetBool(kIsSitting, false);
      animator->SetFloat(kSpeed, 0);
      animator->SetBool(kIsRunning, false);
    }
  }
  velocity.y = std::sqrt(jumpHeight * -2 * gravity);
  if (!animator) return;
  animator->ResetTrigger(kJump);
  animator->SetBool(kGrounded, false);
  animator->SetTrigger(kJump);
}

void TovraCharacterController::OnSitButton() {
  if (!controlEnabled) return;
  isSitting = !isSitting;
  if (animator) animator->SetBool(kIsSitting, isSitting);
  if (!isSitting) Halt();
}

void TovraCharacterController::SetControlEnabled(bool enabled) {
  controlEnabled = enabled;
  if (enabled) return;
  Halt();
  velocity = kZero;
  if (animator) animator->SetBool(kGrounded, true);
}

void TovraCharacterController::Halt() {
  isMoving = false;
  if (!animator) return;
  animator->ResetTrigger(kJump);
  animator->SetFloat(kSpeed, 0);
  animator->SetBool(kIsRunning, false);
}

}  // namespace Tovra::Character
