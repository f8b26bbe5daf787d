/*
 * Passes links and clipboard text between the game and the system, with AppState standing in where
 * a handler is set or SDL's video is not running.
 */
#include "platform/device/app.h"

#include <SDL.h>

#include <memory>

#include "platform/core/log.h"

namespace Tovra::App {

void OpenLink(const std::string& address) {
  if (!address.starts_with("https://") && !address.starts_with("http://") && !address.starts_with("mailto:")) {
    return Log::Error("This kind of link is not opened: " + address);
  }
  const bool opened = State().openLink ? State().openLink(address) : SDL_OpenURL(address.c_str()) == 0;
  if (!opened) Log::Warning("The link could not be opened: " + address);
}

std::string Clipboard() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return State().clipboard;
  // SDL allocates the text, so it has to go back through SDL_free once the string has copied it.
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  return text.get();
}

void SetClipboard(const std::string& text) {
  State().clipboard = text;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

}  // namespace Tovra::App
