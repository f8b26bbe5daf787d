// Covers the scene with a progress bar while the next one loads.
#pragma once

#include "platform/core/curve.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

namespace Tovra {

class FakeLoadingPanel : public Component {
 public:
  Ref<Object> panelRoot;
  Ref<Slider> slider;
  Ref<Label> percentText, tipText;
  float fakeDuration = 3.5F;  // real seconds
  Curve progressCurve = Curve::EaseInOut();
  std::vector<std::string> tips;

  // A load already under way gives way to this one.
  void StartFakeLoad(const std::string& sceneName);

  void OnCreate() override { SetActive(panelRoot, false); }

 private:
  Routine FakeLoadRoutine(std::string sceneName);
  void Show(float progress);

  RoutineHandle runningRoutine;
};

}  // namespace Tovra
