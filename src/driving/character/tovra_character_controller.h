// Walks, runs, jumps and sits the on-foot character on its character collider, relative to the on-foot camera, and
// tells its animation state machine what it does.
#pragma once

#include "driving/character/tovra_touch_joystick.h"
#include "platform/animation/animator.h"
#include "platform/physics/character_collider.h"

namespace Tovra::Character {

class TovraCharacterController : public Component {
 public:
  // The animation parameters.
  static inline const Animator::Id kSpeed = Animator::Parameter("Speed"), kIsRunning = Animator::Parameter("IsRunning"),
                                   kJump = Animator::Parameter("Jump"), kGrounded = Animator::Parameter("Grounded"),
                                   kIsSitting = Animator::Parameter("IsSitting");

  Ref<Object> cameraTransform;
  Ref<TovraTouchJoystick> joystick;
  float walkSpeed = 2.2F;    // m/s
  float runSpeed = 5.2F;     // m/s
  float rotationSpeed = 12;  // share of the turn a second
  float gravity = -20;       // m/s²
  float jumpHeight = 1.4F;   // m
  bool resetJumpTriggerOnLanding = true;
  bool isRunning = false;
  bool isSitting = false;
  bool isGrounded = false;

  bool IsMoving() const { return isMoving; }

  void SetControlEnabled(bool enabled);
  void OnJumpButton();
  void OnSitButton();
  void OnRunButtonToggle() { isRunning = !isRunning; }

  void OnCreate() override;
  void OnFrame() override;

 private:
  void Move(float seconds);
  void Stop(float damping, float seconds);
  // Stands still at once: no steps, no pending jump.
  void Halt();

  Ref<CharacterCollider> _cc;
  Ref<Animator> _animator;
  Vec3 _velocity = kZero;  // only its height component moves
  bool _controlEnabled = true;
  bool _wasGrounded = false;
  bool isMoving = false;
};

}  // namespace Tovra::Character
