/*
 * Moves the collider twice a frame: first along the ground from the joystick, then up or down by
 * the stored vertical speed. The ground state is read before either move, and the jump button
 * relies on that last reading. Buttons change flags, speed and animation parameters between
 * frames, and OnFrame acts on them. With control disabled, OnFrame does nothing at all, gravity
 * included.
 */
#include "driving/character/tovra_character_controller.h"

#include "platform/core/time.h"

namespace Tovra::Character {
namespace {

// Being squared, 0.01 means a push of 0.1: a push of 0.08 gives 0.0064 and counts as standing.
constexpr float kIdleInput = 0.01F;       // squared length of the joystick below which it stands
constexpr float kGroundHold = -2;         // m/s that keep it pressed to the ground
constexpr float kLandingDamping = 0.05F;  // s
constexpr float kMoveDamping = 0.1F;      // s

Vec3 FlatUnit(Vec3 v) {
  v.y = 0;
  // A vector with no flat part, such as the forward of a camera looking straight down, becomes
  // zero instead of being divided by its zero length.
  return Length(v) < 0.00001F ? kZero : Normalized(v);
}

}  // namespace

void TovraCharacterController::OnCreate() {
  _cc = object->Get<CharacterCollider>();
  _animator = object->Get<Animator>();
}

void TovraCharacterController::Stop(float damping, float seconds) {
  isMoving = false;
  if (!_animator) return;
  _animator->SetFloat(kSpeed, 0, damping, seconds);
  _animator->SetBool(kIsRunning, false);
}

void TovraCharacterController::OnFrame() {
  if (!_controlEnabled || !_cc) return;
  const float seconds = Time::Delta();
  _wasGrounded = isGrounded;
  isGrounded = _cc->IsGrounded();
  if (_animator) _animator->SetBool(kGrounded, isGrounded);
  if (isGrounded) {
    // Only a downward speed is replaced, so a jump just started keeps its upward speed even if the
    // collider still reports ground.
    if (_velocity.y < 0) _velocity.y = kGroundHold;
    if (!_wasGrounded && resetJumpTriggerOnLanding) {
      if (_animator) _animator->ResetTrigger(kJump);
      if (!joystick || glm::dot(joystick->InputVector(), joystick->InputVector()) < kIdleInput)
        Stop(kLandingDamping, seconds);
    }
  }
  Move(seconds);
  _velocity.y += gravity * seconds;
  _cc->Move(_velocity * seconds);
}

void TovraCharacterController::Move(float seconds) {
  if (isSitting) {
    isMoving = false;
    if (_animator) {
      _animator->SetFloat(kSpeed, 0);
      _animator->SetBool(kIsRunning, false);
    }
    return;
  }
  const Vec2 input = joystick ? joystick->InputVector() : Vec2(0);
  if (glm::dot(input, input) < kIdleInput) return Stop(kMoveDamping, seconds);
  if (!cameraTransform) return;
  const Vec3 forward = FlatUnit(cameraTransform->Forward()), right = FlatUnit(cameraTransform->Right());
  // Normalizing drops the strength of the push: past the idle threshold, half a push walks as fast
  // as a full one.
  const Vec3 direction = FlatUnit(forward * input.y + right * input.x);
  _cc->Move(direction * (isRunning ? runSpeed : walkSpeed) * seconds);
  isMoving = direction != kZero;
  if (isMoving)
    object->SetRotation(Slerp(object->Rotation(), LookRotation(direction), Clamp01(rotationSpeed * seconds)));
  if (_animator) {
    _animator->SetFloat(kSpeed, isRunning ? 1.F : 0.5F, kMoveDamping, seconds);
    _animator->SetBool(kIsRunning, isRunning);
  }
}

void TovraCharacterController::OnJumpButton() {
  if (!_controlEnabled || !isGrounded) return;
  if (isSitting) {
    isSitting = false;
    if (_animator) {
      _animator->SetBool(kIsSitting, false);
      _animator->SetFloat(kSpeed, 0);
      _animator->SetBool(kIsRunning, false);
    }
  }
  // The launch speed that gravity uses up at jumpHeight: sqrt(1.4 * -2 * -20) is about 7.5 m/s.
  // Gravity must be negative for the root to exist.
  _velocity.y = std::sqrt(jumpHeight * -2 * gravity);
  if (!_animator) return;
  _animator->ResetTrigger(kJump);
  _animator->SetBool(kGrounded, false);
  _animator->SetTrigger(kJump);
}

void TovraCharacterController::OnSitButton() {
  if (!_controlEnabled) return;
  isSitting = !isSitting;
  if (_animator) _animator->SetBool(kIsSitting, isSitting);
  if (!isSitting) Halt();
}

void TovraCharacterController::SetControlEnabled(bool enabled) {
  _controlEnabled = enabled;
  if (enabled) return;
  Halt();
  _velocity = kZero;
  // OnFrame no longer updates this parameter once control is off, so a character stopped in
  // mid-air would otherwise keep its airborne animation.
  if (_animator) _animator->SetBool(kGrounded, true);
}

void TovraCharacterController::Halt() {
  isMoving = false;
  if (!_animator) return;
  _animator->ResetTrigger(kJump);
  _animator->SetFloat(kSpeed, 0);
  _animator->SetBool(kIsRunning, false);
}

}  // namespace Tovra::Character
