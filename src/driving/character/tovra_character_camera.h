// The on-foot orbit camera: turned by a finger or the mouse, kept off walls by a sphere cast, and swung back behind a
// walking character a while after the last touch.
#pragma once

#include "driving/character/tovra_character_controller.h"
#include "platform/ui/widget.h"

namespace Tovra::Character {

class TovraCharacterCamera : public Component {
 public:
  static constexpr int kNoFinger = -999;

  Ref<Object> target;
  Ref<TovraCharacterController> character;
  Ref<Widget> cameraTouchArea;  // where a turning touch must begin; anywhere when not set
  bool useDirectTouchInput = true;
  float distance = 4.5F;           // m
  float minDistance = 1.5F;        // m
  float height = 1.7F;             // m of the pivot above the target
  float touchSensitivity = 0.25F;  // degrees a pixel
  float minPitch = -20, maxPitch = 60;
  bool autoAlignEnabled = true;
  float autoAlignDelay = 1.2F;  // s
  float autoAlignSpeed = 2.5F;  // share of the angle a second
  LayerMask collisionMask = kAllLayers;
  float collisionRadius = 0.3F;  // m

  float Yaw() const { return _yaw; }
  float Pitch() const { return _pitch; }
  bool IsDragging() const { return _isDragging; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void BeginDrag();
  void EndDrag();
  void ApplyDelta(Vec2 delta);
  void ResetYawTo(float newYaw) { _yaw = newYaw; }
  bool IsInsideTouchArea(Vec2 screenPosition) const;

  void OnEnable() override;
  void OnFrame() override;
  void OnAfterFrame() override;

 private:
  void ReadTouches();

  float _yaw = 0;
  float _pitch = 15;
  bool _isDragging = false;
  double _lastTouchTime = -999;
  int _activeFingerId = kNoFinger;
  Vec2 _lastPointerPosition{0};
};

}  // namespace Tovra::Character
