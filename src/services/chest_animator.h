// The chest's opening: the chest shows, shakes, its lid swings up and a glow swells. Started by its trigger.
#pragma once

#include "platform/ui/widget.h"

namespace Tovra {

class ChestAnimator : public Component {
 public:
  Ref<Object> stage;    // shown when the chest opens
  Ref<Object> covered;  // hidden when it opens: what the last opening left on the stage
  Ref<Widget> chest, lid, glow;
  std::string trigger = "Open";
  float shakeSeconds = 0.7F, openSeconds = 0.5F;

  void SetTrigger(const std::string& name);
  bool IsPlaying() const { return elapsed >= 0; }

  void OnFrame() override;

 private:
  void Pose(float time);
  float elapsed = -1;
};

}  // namespace Tovra
