// The steering buttons, the pedals and the instruments between them.
#pragma once

#include "platform/ui/widget.h"

namespace Tovra {

void AddDriverControls(Widget& parent);

}  // namespace Tovra
