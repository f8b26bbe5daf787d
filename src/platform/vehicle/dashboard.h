// The driver's instruments: one component reads the player's car, the other shows what it read.
#pragma once

#include "platform/ui/label.h"
#include "platform/ui/slider.h"

namespace Tovra {

class DashboardInputs : public Component {
 public:
  float speed = 0;  // km/h
  float revs = 0;   // of the rev range
  int gear = 0;
  float nitro = -1;  // what is left; negative in a car without it

  void OnFrame() override;
};

class DashboardDisplay : public Component {
 public:
  Ref<DashboardInputs> inputs;
  Ref<Label> speedText, gearText;
  Ref<Widget> needle;
  float needleSweep = 240;  // degrees, centred on straight up
  Ref<Slider> nitroBar;

  void OnAfterFrame() override;
};

}  // namespace Tovra
