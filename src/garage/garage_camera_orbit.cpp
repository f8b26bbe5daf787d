/*
 * Touches change only the wanted yaw, pitch and distance; after each frame these are clamped,
 * turned into a pose around the target and approached.
 */
#include "garage/garage_camera_orbit.h"

#include "platform/input/input.h"

namespace Tovra {
namespace {

constexpr float kDragScale = 0.002F;  // of a pixel of drag
constexpr float kPinchScale = 0.01F;  // metres a pixel

}  // namespace

void GarageCameraOrbit::OnStart() {
  if (!target) {
    Log::Warning("GarageCameraOrbit: Target not set!");
    return SetEnabled(false);
  }
  // The fields are named after the drag directions, so x takes the turn about the vertical axis
  // and y the tilt.
  const Vec3 angles = EulerAngles(object->Rotation());
  x = angles.y;
  y = angles.x;
  currentDistance = distance;
}

// Sets only the goal; the camera glides there over the next frames.
void GarageCameraOrbit::ResetCamera() {
  x = 0;
  y = 20;
  currentDistance = distance;
}

void GarageCameraOrbit::OnAfterFrame() {
  if (!target) return;
  ReadTouches();
  // The stored value itself is clamped, so a drag past the limit leaves no excess to undo.
  y = std::clamp(y, yLimits.x, yLimits.y);
  currentDistance = std::clamp(currentDistance, distanceLimits.x, distanceLimits.y);
  const Quat goal = Euler(y, x, 0);
  const Vec3 place = target->Position() - goal * kForward * currentDistance;
  const float seconds = Time::Delta();
  const Vec3 smoothed = SmoothDamp(object->Position(), place, currentVelocity, smoothTime, seconds);
  // With smoothTime at 0.1 the factor is 1 and the rotation takes the goal at once; only the
  // position lags.
  object->SetPose(smoothed, Lerp(object->Rotation(), goal, smoothTime * 10));
}

// Touches that began on a panel or a button belong to the interface, not to the camera.
void GarageCameraOrbit::ReadTouches() {
  std::vector<const Touch*> touches;
  for (const Touch& touch : Input::Touches()) {
    if (!touch.onInterface) touches.push_back(&touch);
  }
  if (touches.size() == 1 && touches[0]->phase == TouchPhase::Moved) {
    // A drag of 100 pixels turns by 100 * 120 * 0.002 = 24 degrees.
    x += touches[0]->delta.x * xSpeed * kDragScale;
    y -= touches[0]->delta.y * ySpeed * kDragScale;
  } else if (touches.size() == 2) {
    const Touch &first = *touches[0], &second = *touches[1];
    const float before = Length((first.position - first.delta) - (second.position - second.delta));
    const float now = Length(first.position - second.position);
    // Fingers spreading from 200 to 250 pixels apart bring the camera 0.5 m closer.
    currentDistance += (before - now) * kPinchScale;
  }
}

}  // namespace Tovra
