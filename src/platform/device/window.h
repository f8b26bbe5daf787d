// The game's window with its OpenGL ES context, and the source of its input.
#pragma once

#include "platform/core/math.h"

struct SDL_Window;
union SDL_Event;

namespace Tovra {

enum class Display {
  None,       // nothing is drawn
  Offscreen,  // drawn, but shown nowhere
  Window,
};

class Window {
 public:
  // Throws when there is no display to open it on.
  Window(Display display, Vec2 size);
  Window(const Window&) = delete;
  ~Window();

  // Posts the input that has arrived and notes size, focus and closing.
  void Poll();
  void Present();

  bool focused = true;
  bool minimized = false;

 private:
  void Handle(const SDL_Event& event);
  Vec2 ToPixels(int x, int y) const;
  void Close();

  SDL_Window* window = nullptr;
  void* context = nullptr;
  bool verticalSync = false;
};

}  // namespace Tovra
