// Marks a widget that shields the screen below it while it is shown, as a dialog's backdrop does.
#pragma once

#include "platform/scene/scene.h"

namespace Tovra {

class Modal : public Component {
 public:
  // Whether one is shown anywhere in the game.
  static bool AnyShown();
};

// For a notice that must not cover a dialog: shows `panel` until it has been seen for `seconds` of game time,
// hiding it, and stopping the clock, while a modal widget is shown.
Routine ShowWhileNoModal(Ref<Object> panel, float seconds);

}  // namespace Tovra
