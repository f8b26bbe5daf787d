// Slides the garage's picture aside while a side sheet is open, so that the car stays in view beside it.
#pragma once

#include "platform/render/camera.h"
#include "platform/ui/widget.h"

namespace Tovra {

class SheetFraming : public Component {
 public:
  Ref<Camera> camera;
  Ref<Widget> sheets;             // a sheet is open while any of its children is shown
  float shiftWithSheet = -0.45F;  // of half the screen; negative is to the left
  float speed = 3;                // of half the screen a second

  void OnFrame() override {
    if (!camera || !sheets) return;
    const float goal = sheets->ShownChildren().empty() ? 0 : shiftWithSheet;
    camera->lensShift.x = MoveTowards(camera->lensShift.x, goal, speed * Time::Delta());
  }
};

}  // namespace Tovra
