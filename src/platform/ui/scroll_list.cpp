/*
 * Moves a column of rows by dragging and lets it coast after a flick. Layout reports the room
 * through ScrollOffset, which sets how far ScrollBy may go.
 */
#include "platform/ui/scroll_list.h"

#include "platform/ui/draw_list.h"

namespace Tovra {

ScrollList::ScrollList() {
  flow = Flow::Column;
  clipsChildren = takesPointer = true;
}

void ScrollList::OnPointerDown(const PointerEvent& /*event*/) {
  dragging = true;
  speed = 0;
}

void ScrollList::OnDrag(const PointerEvent& event) {
  ScrollBy(event.delta.y / Ui::Scale());
  draggedThisFrame += event.delta.y / Ui::Scale();
}

void ScrollList::OnFrame() {
  const float seconds = std::max(Time::RealDelta(), 0.001F);
  // Speed follows the drag while held; after release the target is 0, so it fades.
  speed = Lerp(speed, std::exchange(draggedThisFrame, 0) / seconds, Approach(dragging ? 25 : 5, seconds));
  if (!dragging) ScrollBy(speed * seconds);
}

Vec2 ScrollList::ScrollOffset(Vec2 needed, Vec2 available) {
  farthest = needed.y > available.y + 0.5F ? needed.y - available.y : 0;
  // Pulls the position back within range when the rows have become fewer.
  ScrollBy(0);
  return {0, position};
}

void ScrollList::Draw(DrawList& list) {
  Widget::Draw(list);
  if (!CanScroll()) return;
  // A 400-unit view of 800 units gets a 200-unit bar.
  const float length = std::max(rect.height * rect.height / (rect.height + farthest), 24.F);
  list.Box({rect.x - 10, rect.y + (rect.height - length) * position / farthest, 4, length}, kWhite.WithAlpha(0.3F), 2);
}

}  // namespace Tovra
