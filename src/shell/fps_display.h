// A small window with the frame rate, coloured by speed, that the player can drag about. The object it sits on is
// the window: a panel with a label inside.
#pragma once

#include "platform/ui/label.h"

namespace Tovra {

class FPSDisplay : public Component {
 public:
  Rect startRect{10, 10, 220, 90};  // units from the top left
  bool updateColor = true;
  bool allowDrag = true;
  float frequency = 0.5F;  // game seconds between updates
  int nbDecimal = 1;
  float accum = 0;
  int frames = 0;
  Color color = kWhite;
  std::string sFPS;
  float fps = 0;

  float GetFps() const { return fps; }

  void OnCreate() override;
  void OnStart() override { StartLasting(UpdateNumber()); }
  void OnFrame() override;
  void OnAfterFrame() override;
  void OnDrag(const PointerEvent& event) override;

 private:
  Routine UpdateNumber();

  Ref<Widget> window;
  Ref<Label> label;
  bool undefined = false;  // a frame of the period had no game time
};

// A frame-rate number in a label, smoothed over about ten frames.
class ShowFPS : public Component {
 public:
  Ref<Label> fpsText;
  float deltaTime = 0;

  void OnFrame() override;
};

}  // namespace Tovra
