// Touches and keys. The mouse is a finger and its wheel a pinch. Positions are pixels from the bottom left.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace Tovra {

enum class Key {
  Up,
  Down,
  Left,
  Right,
  W,
  A,
  S,
  D,
  Space,
  LeftShift,
  Escape,
  Enter,
  Backspace,
  Delete,
  Home,
  End,
  Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0};
  Vec2 delta{0};
  bool onInterface = false;  // it began on a control or a panel
};

// What the window reports.
struct InputEvent {
  enum class Kind { TouchDown, TouchMove, TouchUp, Wheel, KeyDown, KeyUp, Text, FocusLost };

  Kind kind;
  int fingerId = 0;
  Vec2 position{0};
  float notches = 0;  // of the wheel; positive is away from the player
  Key key = Key::Count;
  std::string text;
};

namespace Input {

const std::vector<Touch>& Touches();
bool IsHeld(Key key);
// The arrows and WASD: x is right, y is forward; each -1, 0 or 1.
Vec2 Axes();

// Takes effect with the next frame.
void Post(InputEvent event);
// Called by the engine: applies the posted events, each after the interface has seen it. After a scene change the
// keys that are held to drive or walk press the new scene's controls for them, once those can be pressed.
void BeginFrame(bool sceneChanged);

}  // namespace Input
}  // namespace Tovra
