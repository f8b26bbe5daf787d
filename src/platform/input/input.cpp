/*
 * Turns the events posted since the last frame into touches and held keys that then stand until
 * the next one. BeginFrame first retires finished touches, then offers each event to
 * PointerRouter, whose answer marks a new touch or keeps a key or wheel turn from the game. Wheel
 * turns are summed and become one pair of made-up fingers at the end.
 */
#include "platform/input/input.h"

#include <bitset>

#include "platform/core/per_game.h"
#include "platform/ui/private/pointer_router.h"

namespace Tovra::Input {
namespace {

using Kind = InputEvent::Kind;

constexpr int kPinchFinger = -1;  // and the one below it
constexpr float kPinchPixelsPerNotch = 25;
// Held down rather than tapped; a key such as Escape, still down from the last scene, presses nothing in the next.
constexpr Key kHoldingKeys[] = {Key::Up, Key::Down, Key::Left, Key::Right, Key::W,
                                Key::A,  Key::S,    Key::D,    Key::Space, Key::LeftShift};

struct State {
  std::vector<InputEvent> posted;
  std::vector<Touch> touches;
  std::bitset<size_t(Key::Count)> held;
};

bool HasEnded(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled; }

void MoveTouch(State& state, const InputEvent& event) {
  for (Touch& touch : state.touches) {
    // An id can come back within one frame, so a finished touch is passed over and the newer one
    // moves.
    if (touch.fingerId != event.fingerId || HasEnded(touch)) continue;
    touch.delta += event.position - touch.position;
    touch.position = event.position;
    if (event.kind == Kind::TouchUp) touch.phase = TouchPhase::Ended;
    if (touch.phase == TouchPhase::Stationary) touch.phase = TouchPhase::Moved;
  }
}

void AddPinch(State& state, float notches, Vec2 center) {
  for (const int side : {0, 1}) {
    const Vec2 outward{side ? -1.F : 1.F, 0};
    // Two notches put the fingers 300 pixels either side of the centre, each moved 50 outward from
    // 250. The limit of 8 notches moves them 200, so even the strongest pinch inward leaves them
    // 50 from the centre and they never cross.
    const Vec2 delta = outward * Clamp(notches, -8, 8) * kPinchPixelsPerNotch;
    state.touches.push_back({kPinchFinger - side, TouchPhase::Moved, center + outward * 250.F + delta, delta});
  }
}

}  // namespace

const std::vector<Touch>& Touches() { return PerGame<State>().touches; }

bool IsHeld(Key key) { return PerGame<State>().held[size_t(key)]; }

Vec2 Axes() {
  const auto either = [](Key arrow, Key letter) { return float(IsHeld(arrow) || IsHeld(letter)); };
  // Opposite keys cancel out. Up and D together give (1, 1), which is longer than 1.
  return {either(Key::Right, Key::D) - either(Key::Left, Key::A), either(Key::Up, Key::W) - either(Key::Down, Key::S)};
}

void Post(InputEvent event) { PerGame<State>().posted.push_back(std::move(event)); }

void BeginFrame(bool sceneChanged) {
  State& state = PerGame<State>();
  // Finished touches have been visible for a frame by now, and a pinch's fingers last for just
  // one.
  std::erase_if(state.touches, [](const Touch& touch) { return HasEnded(touch) || touch.fingerId <= kPinchFinger; });
  for (Touch& touch : state.touches) {
    touch.phase = TouchPhase::Stationary;
    touch.delta = {0, 0};
  }

  float pinch = 0;
  Vec2 pinchCenter{0};
  // The queue is emptied first, so anything posted while these are handled waits for the next
  // frame.
  for (const InputEvent& event : std::exchange(state.posted, {})) {
    const bool taken = PointerRouter::Get().Handle(event);
    switch (event.kind) {
      case Kind::TouchDown:
        state.touches.push_back({event.fingerId, TouchPhase::Began, event.position, {0, 0}, taken});
        break;
      case Kind::TouchMove:
      case Kind::TouchUp: MoveTouch(state, event); break;
      case Kind::Wheel:
        pinch += taken ? 0 : event.notches;
        pinchCenter = event.position;
        break;
      // A key press that the interface takes does not count as held for the game.
      case Kind::KeyDown: state.held[size_t(event.key)] = !taken; break;
      case Kind::KeyUp: state.held[size_t(event.key)] = false; break;
      case Kind::FocusLost:
        // The releases may go to another window from here on, so nothing is left held.
        state.held.reset();
        for (Touch& touch : state.touches) touch.phase = TouchPhase::Cancelled;
        break;
      case Kind::Text: break;
    }
  }
  // Left out while real touches exist, so that the two kinds do not mix.
  if (pinch != 0 && state.touches.empty()) AddPinch(state, pinch, pinchCenter);
  if (sceneChanged) {
    for (const Key key : kHoldingKeys) {
      if (state.held[size_t(key)]) PointerRouter::Get().CarryKey(key);
    }
  }
  PointerRouter::Get().EndEvents();
}

}  // namespace Tovra::Input
