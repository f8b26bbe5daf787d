/*
 * Turns drags into yaw and pitch, then places the camera from them in OnAfterFrame. Drags come
 * through the pointer callbacks or through ReadTouches, which follows one finger at a time, and
 * both paths end in ApplyDelta. They also stamp the last touch time, which holds back the
 * automatic turn until autoAlignDelay has passed. Rotation follows the angles at once, while the
 * position eases towards its goal.
 */
#include "driving/character/tovra_character_camera.h"

#include "platform/input/input.h"
#include "platform/physics/physics.h"

namespace Tovra::Character {

void TovraCharacterCamera::OnEnable() {
  if (target) _yaw = Heading(target->Forward());
  _lastTouchTime = -999;
  _activeFingerId = kNoFinger;
  _isDragging = false;
}

bool TovraCharacterCamera::IsInsideTouchArea(Vec2 screenPosition) const {
  if (!cameraTouchArea) return true;
  const Vec2 point = Ui::ToUnits(screenPosition);
  if (!cameraTouchArea->rect.Contains(point)) return false;
  // A control that lies over the area, such as the joystick, keeps its touches.
  const Widget* top = Ui::WidgetAt(point);
  return !top || top == cameraTouchArea.Get();
}

// Pitch is held to its range while yaw runs on freely. At 0.25 degrees a pixel, a drag of 40
// pixels turns the yaw by 10 degrees.
void TovraCharacterCamera::ApplyDelta(Vec2 delta) {
  _lastTouchTime = Time::Now();
  _yaw += delta.x * touchSensitivity;
  _pitch = Clamp(_pitch - delta.y * touchSensitivity, minPitch, maxPitch);
}

void TovraCharacterCamera::OnPointerDown(const PointerEvent& event) {
  _isDragging = true;
  _lastPointerPosition = event.position;
  _lastTouchTime = Time::Now();
}

void TovraCharacterCamera::OnDrag(const PointerEvent& event) {
  ApplyDelta(event.delta);
  _lastPointerPosition = event.position;
}

void TovraCharacterCamera::OnPointerUp(const PointerEvent& /*event*/) { EndDrag(); }

void TovraCharacterCamera::BeginDrag() {
  _isDragging = true;
  _lastTouchTime = Time::Now();
}

void TovraCharacterCamera::EndDrag() {
  _isDragging = false;
  _lastTouchTime = Time::Now();
}

void TovraCharacterCamera::OnFrame() {
  if (useDirectTouchInput) ReadTouches();
}

void TovraCharacterCamera::ReadTouches() {
  const std::vector<Touch>& touches = Input::Touches();
  if (touches.empty()) return;
  if (_activeFingerId == kNoFinger) {
    for (const Touch& touch : touches) {
      // The area is tested only when a touch begins, so the finger taken on may slide out of it
      // and still turn the camera.
      if (touch.phase != TouchPhase::Began || !IsInsideTouchArea(touch.position)) continue;
      _activeFingerId = touch.fingerId;
      _lastPointerPosition = touch.position;
      _isDragging = true;
      _lastTouchTime = Time::Now();
      break;
    }
  }
  const auto active = std::ranges::find(touches, _activeFingerId, &Touch::fingerId);
  if (active == touches.end()) return;
  if (active->phase == TouchPhase::Moved || active->phase == TouchPhase::Stationary) {
    ApplyDelta(active->position - _lastPointerPosition);
    _lastPointerPosition = active->position;
  } else if (active->phase == TouchPhase::Ended || active->phase == TouchPhase::Cancelled) {
    _isDragging = false;
    _lastTouchTime = Time::Now();
    _activeFingerId = kNoFinger;
  }
}

void TovraCharacterCamera::OnAfterFrame() {
  if (!target) return;
  const float seconds = Time::Delta();
  if (autoAlignEnabled && !_isDragging && character && character->IsActive() && character->IsMoving() &&
      Time::Now() - _lastTouchTime > autoAlignDelay) {
    // At 2.5 a second, a frame of 0.02 s closes 5% of the angle left.
    _yaw += DeltaAngle(_yaw, Heading(target->Forward())) * Clamp01(autoAlignSpeed * seconds);
  }
  const Quat orbit = Euler(_pitch, _yaw, 0);
  const Vec3 pivot = target->Position() + kUp * height, back = -(orbit * kForward);
  float reach = distance;
  if (distance * distance > 0.001F) {
    const QueryFilter filter{.layers = collisionMask, .except = &target->Root()};
    // With the default distances, a hit at 3 m gives a reach of 3 m, and one at 1 m gives
    // minDistance, 1.5 m.
    if (const std::optional<RayHit> hit = Physics::SphereCast(pivot, collisionRadius, back, distance, filter))
      reach = Clamp(hit->distance, minDistance, distance);
  }
  const Vec3 wanted = pivot + back * reach;
  // The exponential makes the easing independent of frame rate: two frames of 0.01 s leave the
  // same share of the gap as one of 0.02 s, about 74%.
  object->SetPosition(Lerp(object->Position(), wanted, Clamp01(1 - std::exp(-15 * seconds))));
  object->SetRotation(orbit);
}

}  // namespace Tovra::Character
