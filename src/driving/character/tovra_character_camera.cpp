#include "driving/character/tovra_character_camera.h"

#include "platform/input/input.h"
#include "platform/physics/physics.h"

namespace Tovra::Character {

void TovraCharacterCamera::OnEnable() {
  if (target) yaw = Heading(target->Forward());
  lastTouchTime = -999;
  activeFingerId = kNoFinger;
  isDragging = false;
}

bool TovraCharacterCamera::IsInsideTouchArea(Vec2 screenPosition) const {
  if (!cameraTouchArea) return true;
  const Vec2 point = Ui::ToUnits(screenPosition);
  if (!cameraTouchArea->rect.Contains(point)) return false;
  // A control that lies over the area, such as the joystick, keeps its touches.
  const Widget* top = Ui::WidgetAt(point);
  return !top || top == cameraTouchArea.Get();
}

void TovraCharacterCamera::ApplyDelta(Vec2 delta) {
  lastTouchTime = Time::Now();
  yaw += delta.x * touchSensitivity;
  pitch = Clamp(pitch - delta.y * touchSensitivity, minPitch, maxPitch);
}

void TovraCharacterCamera::OnPointerDown(const PointerEvent& event) {
  isDragging = true;
  lastPointerPosition = event.position;
  lastTouchTime = Time::Now();
}

void TovraCharacterCamera::OnDrag(const PointerEvent& event) {
  ApplyDelta(event.delta);
  lastPointerPosition = event.position;
}

void TovraCharacterCamera::OnPointerUp(const PointerEvent& /*event*/) { EndDrag(); }

void TovraCharacterCamera::BeginDrag() {
  isDragging = true;
  lastTouchTime = Time::Now();
}

void TovraCharacterCamera::EndDrag() {
  isDragging = false;
  lastTouchTime = Time::Now();
}

void TovraCharacterCamera::OnFrame() {
  if (useDirectTouchInput) ReadTouches();
}

void TovraCharacterCamera::ReadTouches() {
  const std::vector<Touch>& touches = Input::Touches();
  if (touches.empty()) return;
  if (activeFingerId == kNoFinger) {
    for (const Touch& touch : touches) {
      if (touch.phase != TouchPhase::Began || !IsInsideTouchArea(touch.position)) continue;
      activeFingerId = touch.fingerId;
      lastPointerPosition = touch.position;
      isDragging = true;
      lastTouchTime = Time::Now();
      break;
    }
  }
  const auto active = std::ranges::find(touches, activeFingerId, &Touch::fingerId);
  if (active == touches.end()) return;
  if (active->phase == TouchPhase::Moved || active->phase == TouchPhase::Stationary) {
    ApplyDelta(active->position - lastPointerPosition);
    lastPointerPosition = active->position;
  } else if (active->phase == TouchPhase::Ended || active->phase == TouchPhase::Cancelled) {
    isDragging = false;
    lastTouchTime = Time::Now();
    activeFingerId = kNoFinger;
  }
}

void TovraCharacterCamera::OnAfterFrame() {
  if (!target) return;
  const float seconds = Time::Delta();
  if (autoAlignEnabled && !isDragging && character && character->IsActive() && character->IsMoving() &&
      Time::Now() - lastTouchTime > autoAlignDelay) {
    yaw += DeltaAngle(yaw, Heading(target->Forward())) * Clamp01(autoAlignSpeed * seconds);
  }
  const Quat orbit = Euler(pitch, yaw, 0);
  const Vec3 pivot = target->Position() + kUp * height, back = -(orbit * kForward);
  float reach = distance;
  if (distance * distance > 0.001F) {
    const QueryFilter filter{.layers = collisionMask, .except = &target->Root()};
    if (const std::optional<RayHit> hit = Physics::SphereCast(pivot, collisionRadius, back, distance, filter))
      reach = Clamp(hit->distance, minDistance, distance);
  }
  const Vec3 wanted = pivot + back * reach;
  object->SetPosition(Lerp(object->Position(), wanted, Clamp01(1 - std::exp(-15 * seconds))));
  object->SetRotation(orbit);
}

}  // namespace Tovra::Character
