/*
 * Opens the SDL window with its OpenGL ES 3 context and turns SDL's events into the game's own.
 * Poll drains the event queue through Handle, which posts input or sets the window's flags, and
 * then stores the drawable size in the state of App. PostFinger and ToPixels read that size back,
 * so positions come out in pixels from the bottom left whatever units SDL reports.
 */
#include "platform/device/window.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/core/text.h"
#include "platform/device/app.h"
#include "platform/input/input.h"

namespace Tovra {
namespace {

using Kind = InputEvent::Kind;

// By position rather than by letter, so that WASD also works on a Persian layout.
constexpr std::pair<SDL_Scancode, Key> kKeys[] = {
    {SDL_SCANCODE_UP, Key::Up},         {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},     {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_W, Key::W},           {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_S, Key::S},           {SDL_SCANCODE_D, Key::D},
    {SDL_SCANCODE_SPACE, Key::Space},   {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_RETURN, Key::Enter},  {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_DELETE, Key::Delete}, {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
};

void PostKey(const SDL_KeyboardEvent& event) {
  const bool down = event.type == SDL_KEYDOWN;
  // Pasting arrives as typed text. V has no entry in kKeys, so no key event goes with it.
  if (event.keysym.scancode == SDL_SCANCODE_V && event.keysym.mod & KMOD_CTRL && down) {
    Input::Post({.kind = Kind::Text, .text = App::Clipboard()});
  }
  for (const auto& [scancode, key] : kKeys) {
    if (scancode == event.keysym.scancode) Input::Post({.kind = down ? Kind::KeyDown : Kind::KeyUp, .key = key});
  }
}

void PostFinger(const SDL_TouchFingerEvent& event) {
  const Kind kind = event.type == SDL_FINGERDOWN ? Kind::TouchDown
                    : event.type == SDL_FINGERUP ? Kind::TouchUp
                                                 : Kind::TouchMove;
  // SDL gives fingers in fractions from the top left: (0.25, 0.25) on 1280 by 720 becomes (320,
  // 540). The 1 added to the id keeps fingers apart from the mouse, which is 0, and from the
  // negative ids of a wheel's pinch.
  Input::Post({kind, int(event.fingerId & 0xFFFFFF) + 1, Vec2(event.x, 1 - event.y) * App::ScreenSize()});
}

}  // namespace

Window::Window(Display display, Vec2 size) {
  if (display == Display::Offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Otherwise SDL would also report a touch as a mouse press, and one finger would arrive twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  const char* askedFor = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
  // Left to itself SDL falls back to a driver that shows nothing.
  if (!started || (SDL_GetCurrentVideoDriver() == std::string_view("offscreen") && !(askedFor && *askedFor))) {
    // The destructor does not run for a constructor that throws, so both failures clean up by
    // hand.
    Close();
    throw std::runtime_error("There is no display to open the game's window on.");
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  window = SDL_CreateWindow("Tovra", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.x), int(size.y),
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window) context = SDL_GL_CreateContext(window);
  if (!context) {
    const std::string reason = SDL_GetError();
    Close();
    throw std::runtime_error("The game's window needs OpenGL ES 3: " + reason);
  }
  SDL_SetWindowMinimumSize(window, 320, 240);
  // Matches the initial verticalSync, since Present sets the interval only when the wish changes.
  SDL_GL_SetSwapInterval(0);
  // Puts the real drawable size in place, which can differ from the size asked for, before the
  // first frame.
  Poll();
}

Window::~Window() { Close(); }

void Window::Close() {
  // The context goes before its window, and SDL itself last. Either pointer may be null after a
  // failed start.
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
}

void Window::Poll() {
  for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window, &width, &height);
  App::State().screenSize = Vec2(std::max(width, 1), std::max(height, 1));
}

// The mouse is reported in window units, which can be larger than pixels on a high-density
// display. In a 640 by 360 window drawn at 1280 by 720, (160, 90) becomes (320, 540).
Vec2 Window::ToPixels(int x, int y) const {
  int width = 1, height = 1;
  SDL_GetWindowSize(window, &width, &height);
  return Vec2(x, height - y) / Vec2(width, height) * App::ScreenSize();
}

void Window::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: return App::Quit();
    case SDL_KEYDOWN:
    case SDL_KEYUP: return PostKey(event.key);
    case SDL_TEXTINPUT: return Input::Post({.kind = Kind::Text, .text = event.text.text});
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return PostFinger(event.tfinger);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      return Input::Post(
          {event.button.state ? Kind::TouchDown : Kind::TouchUp, 0, ToPixels(event.button.x, event.button.y)});
    case SDL_MOUSEMOTION:
      // The mouse acts as a finger, which moves only while it is down, so hovering posts nothing.
      if (event.motion.state & SDL_BUTTON_LMASK)
        Input::Post({Kind::TouchMove, 0, ToPixels(event.motion.x, event.motion.y)});
      return;
    case SDL_MOUSEWHEEL:
      return Input::Post({Kind::Wheel, 0, ToPixels(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY});
    case SDL_WINDOWEVENT:
      focused = SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS;
      minimized = SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::Post({Kind::FocusLost});
      return;
    default: return;
  }
}

void Window::Present() {
  const bool wanted = App::State().verticalSync;
  if (std::exchange(verticalSync, wanted) != wanted) SDL_GL_SetSwapInterval(wanted);
  SDL_GL_SwapWindow(window);
}

}  // namespace Tovra
