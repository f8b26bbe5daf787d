/*
 * Routes each input event to the widget it concerns and remembers every press until it is
 * released. A touch, or a key standing in for one on a button, becomes an entry in `presses`, and
 * from then on that widget hears the moves and the release, wherever the finger goes. A scrolling
 * list can take a press over from a widget inside it once the finger has moved far enough.
 * EndEvents has to run after the events, because it cancels presses on hidden widgets and retries
 * the carried keys.
 */
#include "platform/ui/private/pointer_router.h"

#include "platform/ui/button.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text_field.h"

namespace Tovra {
namespace {

using Kind = InputEvent::Kind;

constexpr float kDragThreshold = 10;  // units
constexpr float kUnitsPerNotch = 72;

// Keys share the presses map with touches, so each gets an id well below zero: key 5 becomes
// finger -105.
int FingerOf(Key key) { return -100 - int(key); }

PointerEvent EventAt(int fingerId, Vec2 position, Vec2 delta = {0, 0}) {
  return {fingerId, position, delta, Ui::ToUnits(position)};
}

Widget* Taker(Widget* widget) {
  while (widget && !widget->takesPointer) widget = widget->ParentWidget();
  return widget;
}

// A list whose rows all fit is passed over, so that a drag or wheel over it reaches a scrolling
// list further out.
ScrollList* ListAround(const Widget* widget) {
  ScrollList* list = widget ? widget->object->GetInParents<ScrollList>() : nullptr;
  return !list || list->CanScroll() ? list : ListAround(list->ParentWidget());
}

Widget* WidgetUnder(Vec2 position) {
  Ui::LayOut();
  return Ui::WidgetAt(Ui::ToUnits(position));
}

}  // namespace

bool PointerRouter::Handle(const InputEvent& event) {
  switch (event.kind) {
    case Kind::TouchDown: return TouchDown(event.fingerId, event.position);
    case Kind::TouchMove: Move(event.fingerId, event.position); break;
    case Kind::TouchUp:
      Move(event.fingerId, event.position);
      Release(event.fingerId, false);
      break;
    case Kind::Wheel: {
      const Widget* hit = WidgetUnder(event.position);
      // One notch moves the list by 72 units; a positive notch goes back towards the top.
      if (ScrollList* list = ListAround(hit)) list->ScrollBy(-event.notches * kUnitsPerNotch);
      return hit;
    }
    case Kind::KeyDown: return KeyDown(event.key);
    case Kind::KeyUp:
      // A carried key that is let go before its button appears must not press it later.
      carried.erase(event.key);
      Release(FingerOf(event.key), false);
      break;
    case Kind::Text:
      if (TextField* field = TextField::Focused()) field->Type(event.text);
      break;
    case Kind::FocusLost:
      carried.clear();
      while (!presses.empty()) Release(presses.begin()->first, true);
      break;
  }
  return false;
}

bool PointerRouter::TouchDown(int fingerId, Vec2 position) {
  // An earlier press under the same id is cancelled first, or its widget would never hear the
  // release.
  Release(fingerId, true);
  Widget* hit = WidgetUnder(position);
  Widget* taker = Taker(hit);
  if (taker != TextField::Focused()) TextField::EndEditing();
  // An unusable control still lets a drag that starts on it scroll the list around it.
  if (taker && !taker->IsUsable()) taker = ListAround(taker);
  if (taker) Begin(fingerId, *taker, position);
  // A plain panel takes the touch too, even though no widget is pressed.
  return hit;
}

void PointerRouter::Begin(int fingerId, Widget& widget, Vec2 position) {
  presses[fingerId] = {widget, position, position};
  widget.object->Notify([&](Component& component) { component.OnPointerDown(EventAt(fingerId, position)); });
}

void PointerRouter::Move(int fingerId, Vec2 position) {
  const auto found = presses.find(fingerId);
  if (found == presses.end() || !found->second.widget || found->second.position == position) return;
  Press& press = found->second;
  const Vec2 movement = position - press.start;
  if (ScrollList* list = press.dragging ? nullptr : ListAround(press.widget)) {
    // Until the threshold is passed nothing is recorded, so the first drag event carries the whole
    // movement, and a shaky tap in a list is released where it began. At 1.5 pixels a unit the
    // threshold is 15 pixels.
    if (Length(movement) < kDragThreshold * Ui::Scale()) return;
    if (!press.widget->KeepsDrag(movement)) {
      // Copied, because Release erases the entry that `press` refers to.
      const Vec2 from = press.position;
      Release(fingerId, true);
      Begin(fingerId, *list, from);
      // Marks the list's press as a drag, so that the repeated Move skips this check and delivers
      // the movement.
      presses[fingerId].dragging = true;
      return Move(fingerId, position);
    }
  }
  press.dragging = true;
  const PointerEvent event = EventAt(fingerId, position, position - press.position);
  press.position = position;
  press.widget->object->Notify([&](Component& component) { component.OnDrag(event); });
}

void PointerRouter::Release(int fingerId, bool cancelled) {
  // Taken out of the map before any handler runs, so the press is already gone if one of them
  // calls back here.
  const auto released = presses.extract(fingerId);
  Widget* widget = released ? released.mapped().widget.Get() : nullptr;
  if (!widget) return;
  // The cancel comes before OnPointerUp, so that a control can drop its pressed state and not
  // count the release as a click.
  if (cancelled) widget->OnPointerCancel();
  // Hidden components hear it too, so that nothing stays held.
  const auto& components = widget->object->Components();
  for (size_t i = 0; i < components.size(); ++i)
    components[i]->OnPointerUp(EventAt(fingerId, released.mapped().position));
}

bool PointerRouter::KeyDown(Key key) {
  if (TextField* field = TextField::Focused()) {
    field->Press(key);
    return true;
  }
  // A repeated key down while the key is held does not press again. The result is false even when
  // a button was pressed.
  if (!presses.contains(FingerOf(key))) PressButtonFor(key);
  return false;
}

bool PointerRouter::PressButtonFor(Key key) {
  Ui::LayOut();
  const std::vector<Button*> buttons = FindAll<Button>();
  const auto pressed = std::find_if(buttons.rbegin(), buttons.rend(), [&](Button* button) {
    // The button must also be what a tap on its centre would reach, so a key cannot press one that
    // is covered.
    return std::ranges::count(button->keys, key) && button->IsUsable() &&
           Taker(Ui::WidgetAt(button->rect.Center())) == button;
  });
  if (pressed == buttons.rend()) return false;
  Begin(FingerOf(key), **pressed, Ui::ToPixels((*pressed)->rect.Center()));
  return true;
}

void PointerRouter::EndEvents() {
  // Loops over a copy, since Release removes entries from the map itself.
  for (const auto& [fingerId, press] : std::map(presses)) {
    if (!press.widget || !press.widget->IsActive()) Release(fingerId, true);
  }
  if (TextField::Focused()) return;
  // A key that finds no button stays in the set for the next call.
  std::erase_if(carried, [this](Key key) { return presses.contains(FingerOf(key)) || PressButtonFor(key); });
}

}  // namespace Tovra
