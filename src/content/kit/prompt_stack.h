// Lets only the first of its shown children be seen, so that prompts which open together come one at a time.
#pragma once

#include "platform/ui/widget.h"

namespace Tovra {

class PromptStack : public WidgetOf<PromptStack> {
 public:
  void OnAfterFrame() override {
    bool waits = false;
    for (Widget* prompt : ShownChildren()) {
      prompt->opacity = waits ? 0 : 1;
      prompt->ignoresPointer = std::exchange(waits, true);
    }
  }
};

}  // namespace Tovra
