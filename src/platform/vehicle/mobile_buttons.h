// The on-screen driving controls, which keys press too.
#pragma once

#include "platform/ui/button.h"

namespace Tovra {

struct DriverControls {
  float throttle = 0, brake = 0, steer = 0, handbrake = 0, boost = 0;
};

class MobileButtons : public Component {
 public:
  Ref<Button> left, right, throttle, brake, handbrake, nitro;

  // Nothing is pressed while it is disabled.
  DriverControls Read() const;
  // The nitro button is only usable in a car that has nitro.
  void OnFrame() override;
};

}  // namespace Tovra
