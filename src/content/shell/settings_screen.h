// The settings manager with its panel, which outlive the scene that made them, and the buttons that open the panel.
#pragma once

#include "content/kit/kit.h"

namespace Tovra {

// Every scene that a player plays in makes one; a copy made while another lives removes itself.
void AddSettings();
// A button that opens the panel of whichever manager lives.
Button& AddSettingsButton(Widget& row);

}  // namespace Tovra
