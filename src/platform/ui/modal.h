// Marks a widget that shields the screen below it while it is shown, as a dialog's backdrop does.
#pragma once

#include "platform/scene/scene.h"

namespace Tovra {

class Modal : public Component {
 public:
  // Whether one is shown anywhere in the game.
  static bool AnyShown();
};

}  // namespace Tovra
