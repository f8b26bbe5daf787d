// What the game asks of the program that it runs in.
#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/core/per_game.h"

namespace Tovra {

struct AppState {
  Vec2 screenSize{1280, 720};  // pixels
  int targetFrameRate = 60;    // 0 for no limit
  bool verticalSync = false;
  bool quitRequested = false;
  std::string clipboard;  // stands in for the system's while there is no window
  std::function<bool(const std::string&)> openLink;
};

namespace App {

inline AppState& State() { return PerGame<AppState>(); }
inline Vec2 ScreenSize() { return State().screenSize; }
// The game ends after this frame.
inline void Quit() { State().quitRequested = true; }
// Opens an https, http or mailto address in another app; anything else is refused and logged.
void OpenLink(const std::string& address);
std::string Clipboard();
void SetClipboard(const std::string& text);

}  // namespace App
}  // namespace Tovra
