// Turns touches and keys into presses, drags and releases of widgets.
#pragma once

#include <map>
#include <set>

#include "platform/input/input.h"
#include "platform/ui/widget.h"

namespace Tovra {

class PointerRouter {
 public:
  static PointerRouter& Get() { return PerGame<PointerRouter>(); }

  // True when the interface takes the event for itself.
  bool Handle(const InputEvent& event);
  // A key that is still held when a new scene comes presses the button for it as soon as there is one.
  void CarryKey(Key key) { carried.insert(key); }
  // Lets go of widgets that have been hidden under a finger, and presses the buttons for carried keys.
  void EndEvents();

 private:
  struct Press {
    Ref<Widget> widget;
    Vec2 start{0};
    Vec2 position{0};
    bool dragging = false;
  };

  bool TouchDown(int fingerId, Vec2 position);
  void Move(int fingerId, Vec2 position);
  bool KeyDown(Key key);
  bool PressButtonFor(Key key);
  void Begin(int fingerId, Widget& widget, Vec2 position);
  void Release(int fingerId, bool cancelled);

  std::map<int, Press> presses;
  std::set<Key> carried;
};

}  // namespace Tovra
