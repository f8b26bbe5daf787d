// A rectangle of the interface: a panel, a layout container and the base of every control.
// Sizes are units of a 1280 x 720 screen, from the top left. A hidden widget takes no room.
#pragma once

#include "platform/paint/picture.h"
#include "platform/scene/scene.h"

namespace Tovra {

class DrawList;

// How a widget places its children.
enum class Flow {
  Stack,  // over one another, each at its own anchor
  Row,    // from the right
  RowLeftToRight,
  Column,
  Grid,  // equal cells, from the top right
};

// Start is the right or the top, except along a left-to-right row.
enum class Align { Start, Center, End, Stretch };

namespace Anchor {
inline constexpr Vec2 kTopLeft{0, 0}, kTop{0.5F, 0}, kTopRight{1, 0};
inline constexpr Vec2 kLeft{0, 0.5F}, kCenter{0.5F, 0.5F}, kRight{1, 0.5F};
inline constexpr Vec2 kBottomLeft{0, 1}, kBottom{0.5F, 1}, kBottomRight{1, 1};
}  // namespace Anchor

struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
};

struct PointerEvent {
  int fingerId = 0;
  Vec2 position{0};  // pixels from the bottom left, like a touch
  Vec2 delta{0};
  Vec2 point{0};  // the same place in interface units, like a widget's rect
};

class Widget : public Component {
 public:
  // Besides a number of units, a width or height is one of these.
  static constexpr float kFit = -1;   // as much as the content needs
  static constexpr float kFill = -2;  // an equal share of what the parent has left

  Vec2 size{kFit, kFit};
  Vec2 leastSize{0};
  Vec2 anchor = Anchor::kCenter;  // within a stack
  Vec2 offset{0};                 // added after layout
  Flow flow = Flow::Stack;
  Align align = Align::Stretch;  // of the children, across the flow
  Align justify = Align::Start;  // of the children, along the flow
  Insets padding;
  float gap = 0;
  int columns = 1;

  Color color = kClear;  // a panel's fill, an image's tint, a text's ink
  float radius = 0;
  Color borderColor = kClear;
  float borderWidth = 0;
  float scale = 1;     // about its centre, with its children; drawing only
  float rotation = 0;  // likewise; degrees clockwise
  bool clipsChildren = false;

  // These three also hold for everything inside it.
  float opacity = 1;
  bool interactable = true;
  bool ignoresPointer = false;
  // Its object's components hear presses and drags. Any filled panel stops a touch, even without this.
  bool takesPointer = false;

  Rect rect;  // where the last layout put it

  template <class T>
  T& Child(std::string name) {
    return object->AddChild(std::move(name)).Add<T>();
  }
  Widget* ParentWidget() const;
  std::vector<Widget*> ShownChildren() const;
  // Interactable, and so are all the widgets around it.
  bool IsUsable() const;

  // The size of its own content when at most `width` is available; 0 for no limit.
  virtual Vec2 ContentSize(float /*width*/) { return {0, 0}; }
  virtual void Draw(DrawList& list);
  virtual bool StopsPointer() const { return takesPointer || color.a > 0; }
  // Whether a drag that begins on it is its own, rather than a surrounding list's.
  virtual bool KeepsDrag(Vec2 /*movement*/) const { return true; }
  // The press ends without a click: a list has taken it over, or the widget was hidden.
  virtual void OnPointerCancel() {}
  // Given the room that the children need and have, where they begin; a scrolling list moves them.
  virtual Vec2 ScrollOffset(Vec2 /*needed*/, Vec2 /*available*/) { return {0, 0}; }

 private:
  friend class Layout;
  Vec2 needed{0};
  Vec2 childrenNeeded{0};
};

// Chained setters that keep the widget's own type.
template <class Self>
class WidgetOf : public Widget {
  // Only Self derives from WidgetOf<Self>.
  WidgetOf() = default;
  friend Self;

 public:
  Self& Size(float width, float height) { return Set(size, Vec2(width, height)); }
  Self& Width(float width) { return Set(size.x, width); }
  Self& Height(float height) { return Set(size.y, height); }
  Self& AtLeast(float width, float height) { return Set(leastSize, Vec2(width, height)); }
  Self& FillWidth() { return Width(kFill); }
  Self& FillHeight() { return Height(kFill); }
  Self& Fill() { return Size(kFill, kFill); }
  // Places it in a stack, `inset` away from the edges that it is anchored to.
  Self& At(Vec2 where, Vec2 inset = {0, 0}) {
    offset = {where.x > 0.5F ? -inset.x : inset.x, where.y > 0.5F ? -inset.y : inset.y};
    return Set(anchor, where);
  }
  Self& Arrange(Flow how) { return Set(flow, how); }
  Self& AlignItems(Align how) { return Set(align, how); }
  Self& Justify(Align how) { return Set(justify, how); }
  Self& Pad(float all) { return Pad(all, all); }
  Self& Pad(float sides, float ends) { return Set(padding, Insets{sides, ends, sides, ends}); }
  Self& Gap(float units) { return Set(gap, units); }
  Self& Paint(Color with) { return Set(color, with); }
  Self& Round(float units) { return Set(radius, units); }
  Self& Border(Color with, float units = 2) { return Set(borderColor, with).Set(borderWidth, units); }
  Self& IgnorePointer() { return Set(ignoresPointer, true); }
  Self& TakePointer() { return Set(takesPointer, true); }
  Self& Named(std::string name) { return Set(object->name, std::move(name)); }
  Self& Hidden() {
    object->SetActive(false);
    return static_cast<Self&>(*this);
  }

 protected:
  template <class T>
  Self& Set(T& field, T value) {
    field = std::move(value);
    return static_cast<Self&>(*this);
  }
};

class Panel : public WidgetOf<Panel> {};

// The root of a screenful of widgets. Canvases are drawn in rising order.
class Canvas : public WidgetOf<Canvas> {
 public:
  int order = 0;
};

namespace Ui {
// Pixels per unit.
float Scale();
Vec2 ScreenUnits();
// From a touch's position to interface units, and back.
Vec2 ToUnits(Vec2 pixels);
Vec2 ToPixels(Vec2 units);
// Lays out the shown canvases and returns them, bottom first.
std::vector<Canvas*> LayOut();
// The topmost widget that stops a touch at that point, as last laid out.
Widget* WidgetAt(Vec2 point);
}  // namespace Ui

}  // namespace Tovra
