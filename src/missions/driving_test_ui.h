// What the driving test tells the driver: one line of instructions and the standing time in a parking zone.
#pragma once

#include "platform/ui/label.h"
#include "platform/ui/slider.h"

namespace Tovra::DrivingTest {

class DrivingTestUI : public Component {
 public:
  Ref<Label> infoText;
  Ref<Slider> parkingSlider;

  void ShowInfo(const std::string& msg) { SetText(infoText, msg); }
  void SetParkingSlider(bool show, float value) {
    if (!parkingSlider) return;
    SetActive(parkingSlider.Get(), show);
    parkingSlider->SetValue(value);
  }
};

}  // namespace Tovra::DrivingTest
