// Reads the interface as a player sees it.
#pragma once

#include "platform/ui/label.h"

namespace Tovra {

struct SeenLabel {
  Label* label;
  Rect visible;     // the part of its text that no list has clipped away
  float cover = 0;  // the alpha of the most solid panel in front of it
};

// Every shown, non-empty label, in drawing order.
std::vector<SeenLabel> ReadScreen();
// Clipped or overlapping texts and missing glyphs.
std::vector<std::string> FindBlemishes();

}  // namespace Tovra
