// A row of buttons of which one is marked as chosen, each standing for a value; and a slot that shows a text.
#pragma once

#include "platform/ui/button.h"
#include "platform/ui/text_field.h"

namespace Tovra {

struct TovraButtonOption {
  std::string title;
  Ref<Button> button;
  int value = 0;
  Ref<Widget> background;  // the button itself unless set
  std::vector<Ref<Widget>> tintTargets;
};

struct TovraButtonGroup {
  std::string groupName;
  std::vector<TovraButtonOption> options;
  Color normalBackgroundColor{0.06F, 0.065F, 0.07F, 0.92F};
  Color selectedBackgroundColor{1, 0.66F, 0, 1};
  Color normalTextColor{0.92F, 0.92F, 0.92F, 1};
  Color selectedTextColor{0, 0, 0, 1};
  bool scaleSelectedButton = true;
  float selectedScale = 1.04F;

  // Each option's button then calls `callback` with its value, and nothing else that was added at run time.
  void Register(const Tracked* owner, const std::function<void(int)>& callback);
  void SetSelected(int value);
};

struct TovraTextTarget {
  Ref<Widget> target;  // a label, a field, or a button with a label

  void SetText(const std::string& text) const;
};

}  // namespace Tovra
