/*
 * Lays out a widget tree one axis at a time: Measure works up from the children to find what each
 * widget needs, then Arrange works down and hands out the room. The x axis is finished before y
 * begins, because the height of a wrapped text depends on its final width. Row and Grid fill from
 * the right, and a Column's Start is its right edge.
 */
#include "platform/ui/private/layout.h"

namespace Tovra {
namespace {

constexpr int kX = 0, kY = 1;

bool RunsAlong(Flow flow, int axis) {
  return axis == kX ? flow == Flow::Row || flow == Flow::RowLeftToRight : flow == Flow::Column;
}

float PaddingOf(const Widget& widget, int axis) {
  return axis == kX ? widget.padding.left + widget.padding.right : widget.padding.top + widget.padding.bottom;
}

// Three children have two gaps. The test also keeps a count of 0 from wrapping round when 1 is
// taken away.
float Gaps(const Widget& widget, size_t count) { return count > 1 ? widget.gap * float(count - 1) : 0; }

float Share(Align align) { return align == Align::Center ? 0.5F : align == Align::End ? 1 : 0; }

// The offset moves the widget, and with it the children later placed from its rectangle, but not
// its siblings.
void Put(Widget& widget, int axis, float start, float length) {
  (axis == kX ? widget.rect.x : widget.rect.y) = start + widget.offset[axis];
  (axis == kX ? widget.rect.width : widget.rect.height) = length;
}

}  // namespace

void Layout::Run(Widget& root, Vec2 size) {
  root.rect = {0, 0, size.x, size.y};
  for (const int axis : {kX, kY}) {
    Measure(root, axis);
    Arrange(root, axis);
  }
}

std::vector<float> Layout::GridRowHeights(const Widget& widget, const Widgets& children) {
  // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows, and no children give none. The
  // column count must be at least 1.
  std::vector<float> heights((children.size() + widget.columns - 1) / widget.columns);
  for (size_t i = 0; i < children.size(); ++i) {
    heights[i / widget.columns] = std::max(heights[i / widget.columns], children[i]->needed.y);
  }
  return heights;
}

void Layout::Measure(Widget& widget, int axis) {
  const Widgets children = widget.ShownChildren();
  float sum = Gaps(widget, children.size()), most = 0;
  for (Widget* child : children) {
    Measure(*child, axis);
    sum += child->needed[axis];
    most = std::max(most, child->needed[axis]);
  }
  float content = RunsAlong(widget.flow, axis) ? sum : most;
  // The widest child sets the width of every column.
  if (widget.flow == Flow::Grid && axis == kX) content = most * float(widget.columns) + Gaps(widget, widget.columns);
  if (widget.flow == Flow::Grid && axis == kY) {
    const std::vector<float> rows = GridRowHeights(widget, children);
    content = Gaps(widget, rows.size());
    for (const float height : rows) content += height;
  }
  // Kept without padding or the widget's own content, for ScrollOffset in Arrange.
  widget.childrenNeeded[axis] = content;
  // On the y axis the rectangle already has its final width; on x, 0 asks for the unwrapped width.
  const float textWidth = axis == kX ? 0 : std::max(widget.rect.width - PaddingOf(widget, kX), 1.F);
  content = std::max(content, widget.ContentSize(textWidth)[axis]) + PaddingOf(widget, axis);
  // A size of zero or more is taken as it is, even below leastSize, which bounds only sizes that
  // come from the content.
  widget.needed[axis] = widget.size[axis] >= 0 ? widget.size[axis] : std::max(content, widget.leastSize[axis]);
}

void Layout::Arrange(Widget& widget, int axis) {
  const Widgets children = widget.ShownChildren();
  const Vec2 inner = glm::max(widget.rect.Size() - Vec2(PaddingOf(widget, kX), PaddingOf(widget, kY)), 0.F);
  const float start = axis == kX
                          ? widget.rect.x + widget.padding.left
                          : widget.rect.y + widget.padding.top - widget.ScrollOffset(widget.childrenNeeded, inner).y;
  if (widget.flow == Flow::Grid) {
    ArrangeGrid(widget, children, axis, start, inner[axis]);
  } else if (RunsAlong(widget.flow, axis)) {
    ArrangeAlong(widget, children, axis, start, inner[axis]);
  } else {
    ArrangeAcross(widget, children, axis, start, inner[axis]);
  }
  // Comes last, since each child reads the rectangle that it was given above.
  for (Widget* child : children) Arrange(*child, axis);
}

void Layout::ArrangeAlong(const Widget& widget, const Widgets& children, int axis, float start, float room) {
  float spare = room - Gaps(widget, children.size()), shrinkable = 0, fillers = 0;
  for (const Widget* child : children) {
    const bool fills = child->size[axis] == Widget::kFill;
    fillers += float(fills);
    spare -= fills ? 0 : child->needed[axis];
    // Only these children give way in a narrow row. With room for 100, a fixed 40 and two such
    // children of 50 and 30, spare is -20 and the squeeze 1 - 20 / 80 = 0.75, so they get 37.5 and
    // 22.5.
    if (child->size[axis] == Widget::kFit) shrinkable += child->needed[axis];
  }
  // A row that is too narrow makes its texts wrap.
  const float squeeze = axis == kX && spare < 0 && shrinkable > 0 ? Clamp01(1 + spare / shrinkable) : 1;
  // Without this, children that fill would get a negative length in a row that is too narrow.
  spare = std::max(spare, 0.F);
  // Children that fill use up all the spare room, so justify matters only without them.
  float at = fillers > 0 ? 0 : spare * Share(widget.justify);
  for (Widget* child : children) {
    float length = child->needed[axis];
    if (child->size[axis] == Widget::kFill) length = spare / fillers;
    if (child->size[axis] == Widget::kFit) length *= squeeze;
    // In a Row, the position counts from the right edge: with room 100 and gap 10, children of 30
    // and 20 start at 70 and 40.
    Put(*child, axis, widget.flow == Flow::Row ? start + room - at - length : start + at, length);
    at += length + widget.gap;
  }
}

void Layout::ArrangeAcross(const Widget& widget, const Widgets& children, int axis, float start, float room) {
  const bool stacked = widget.flow == Flow::Stack;
  for (Widget* child : children) {
    float length = child->needed[axis];
    if (child->size[axis] == Widget::kFill) length = room;
    if (child->size[axis] == Widget::kFit) {
      // Across a width the child is capped to the room, which makes its text wrap; a height may
      // run over.
      length = !stacked && widget.align == Align::Stretch ? room : axis == kX ? std::min(length, room) : length;
    }
    // The share is mirrored on x: in a room of 100, a child 40 wide starts at 60 for Start and at
    // 0 for End.
    const float share = stacked ? child->anchor[axis] : axis == kX ? 1 - Share(widget.align) : Share(widget.align);
    Put(*child, axis, start + (room - length) * share, length);
  }
}

void Layout::ArrangeGrid(const Widget& widget, const Widgets& children, int axis, float start, float room) {
  // With room 320, 3 columns and gap 10, each cell is 100 wide, and columns 0, 1 and 2 start at
  // 220, 110 and 0.
  const float cellWidth = (room - Gaps(widget, widget.columns)) / float(widget.columns);
  // These heights are used only on the y pass, once the children have been measured on that axis.
  const std::vector<float> rows = GridRowHeights(widget, children);
  for (size_t i = 0; i < children.size(); ++i) {
    const size_t row = i / widget.columns, column = i % widget.columns;
    // The start moves down as each new row begins, by the height of the row above and one gap.
    if (axis == kY && row > 0 && column == 0) start += rows[row - 1] + widget.gap;
    const float cell = axis == kX ? cellWidth : rows[row];
    const float cellStart = axis == kX ? start + room - cell - float(column) * (cell + widget.gap) : start;
    // A child with a fixed size is centred in its cell; the others take the whole cell.
    const float length = children[i]->size[axis] >= 0 ? children[i]->size[axis] : cell;
    Put(*children[i], axis, cellStart + (cell - length) / 2, length);
  }
}

}  // namespace Tovra
