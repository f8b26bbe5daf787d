#include "services/chest_animator.h"

#include "platform/core/time.h"

namespace Tovra {
namespace {

constexpr float kShakeDegrees = 7, kShakeRate = 38, kLidDegrees = 50, kGlowScale = 1.3F;

float Ease(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

void ChestAnimator::SetTrigger(const std::string& name) {
  if (name != trigger) return Log::Warning("ChestAnimator: no trigger named " + name);
  if (stage) stage->MoveToEnd();  // in front of whatever was opened since
  SetActive(stage, true);
  SetActive(covered, false);
  elapsed = 0;
  Pose(0);
}

void ChestAnimator::OnFrame() {
  if (elapsed < 0) return;
  elapsed += Time::Delta();
  Pose(elapsed);
  if (elapsed >= shakeSeconds + openSeconds) elapsed = -1;
}

void ChestAnimator::Pose(float time) {
  const float shaking = Clamp01(time / shakeSeconds);
  const float opening = Clamp01((time - shakeSeconds) / openSeconds);
  if (chest) {
    // The shake grows, then stops as the lid gives way.
    chest->rotation = opening > 0 ? 0 : kShakeDegrees * shaking * std::sin(time * kShakeRate);
    chest->scale = 1 + 0.08F * Ease(opening);
  }
  if (lid) {
    // Turned about its centre, then moved back so that its lower right corner, the hinge, stays put.
    const float angle = Radians(kLidDegrees * Ease(opening));
    const Vec2 hinge = lid->rect.Size() * 0.5F;
    const Vec2 turned{hinge.x * std::cos(angle) - hinge.y * std::sin(angle),
                      hinge.x * std::sin(angle) + hinge.y * std::cos(angle)};
    lid->rotation = Degrees(angle);
    lid->offset = hinge - turned;
  }
  if (glow) {
    glow->opacity = Ease(opening);
    glow->scale = 0.4F + (kGlowScale - 0.4F) * Ease(opening);
  }
}

}  // namespace Tovra
