// A short message near the bottom of the screen that goes away by itself, over every scene.
#pragma once

#include <string>

namespace Tovra::Toast {

// Units from the bottom of the screen to the top of a one-line message, so that a screen may keep that band clear.
inline constexpr float kReach = 160;

// A newer message replaces the one on screen. `seconds` are real time.
void Show(const std::string& message, float seconds = 2);
// The message on screen, or empty.
std::string Shown();

}  // namespace Tovra::Toast
