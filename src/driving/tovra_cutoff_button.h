// The gas-cut button: while it is held the engine's gas cut flips on and off and the exhaust keeps burning. It is
// usable only on a car with exhaust flames.
#pragma once

#include "platform/ui/button.h"
#include "platform/vehicle/exhaust.h"

namespace Tovra {

class TovraCutoffButton : public Component {
 public:
  Ref<CarController> car;
  Ref<Button> cutoffButton;      // the button on the same object when not set
  float cutoffInterval = 0.12F;  // s between two toggles
  bool isHolding = false;
  float cutoffTimer = 0;
  bool setupDone = false;
  std::vector<Ref<Exhaust>> exhausts;

  bool HasBackfire() const { return car && car->useExhaustFlame; }
  void TrySetup();
  void DoCutoff();

  void OnStart() override;
  void OnFrame() override;
  void OnPointerDown(const PointerEvent& eventData) override;
  void OnPointerUp(const PointerEvent& eventData) override;

 private:
  void SetFlames(bool on);
};

}  // namespace Tovra
