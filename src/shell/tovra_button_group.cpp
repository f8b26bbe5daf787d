/*
 * Wires option buttons to one callback, paints the chosen option, and writes text into whichever
 * kind of widget a slot holds. Register and SetSelected are independent: a click only reports its
 * value, and the callback's owner has to call SetSelected to move the mark.
 */
#include "shell/tovra_button_group.h"

namespace Tovra {

void TovraButtonGroup::Register(const Tracked* owner, const std::function<void(int)>& callback) {
  for (const TovraButtonOption& option : options) {
    if (!option.button) continue;
    // The callback and the value are captured by copy, because the click comes long after this
    // loop and its references are gone.
    Rewire(option.button, owner, [callback, value = option.value] { callback(value); });
  }
}

// Repaints the whole row, so a value that matches no option clears the mark, and options sharing a
// value are marked together.
void TovraButtonGroup::SetSelected(int value) {
  for (const TovraButtonOption& option : options) {
    Button* button = option.button;
    if (!button) continue;
    const bool selected = option.value == value;
    Widget* background = option.background ? option.background.Get() : button;
    background->color = selected ? selectedBackgroundColor : normalBackgroundColor;
    for (Widget* tint : option.tintTargets) {
      if (tint) tint->color = selected ? selectedTextColor : normalTextColor;
    }
    if (scaleSelectedButton) button->scale = selected ? selectedScale : 1;
  }
}

void TovraTextTarget::SetText(const std::string& text) const {
  // An unset target gives null, on which the casts below also give null, so nothing happens.
  Widget* widget = target;
  if (auto* label = dynamic_cast<Label*>(widget)) {
    label->text = text;
  } else if (auto* field = dynamic_cast<TextField*>(widget)) {
    field->SetTextSilently(text);
  } else if (auto* button = dynamic_cast<Button*>(widget); button && button->label) {
    button->label->text = text;
  }
}

}  // namespace Tovra
