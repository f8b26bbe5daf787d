// A text of the interface. It wraps when it is given less width than it needs.
#pragma once

#include <optional>

#include "platform/paint/text_block.h"
#include "platform/ui/widget.h"

namespace Tovra {

class Label : public WidgetOf<Label> {
 public:
  std::string text;
  float textSize = 20;
  bool bold = false;
  bool outlined = false;    // for text that stands on the 3D picture
  bool singleLine = false;  // ends in an ellipsis instead of wrapping
  TextAlign textAlign = TextAlign::Right;

  Label() { color = kWhite; }

  Label& TextSize(float units) { return Set(textSize, units); }
  Label& Bold() { return Set(bold, true); }
  Label& Outlined() { return Set(outlined, true); }
  Label& SingleLine() { return Set(singleLine, true); }
  Label& Centered() { return Set(textAlign, TextAlign::Center); }
  Label& LeftAligned() { return Set(textAlign, TextAlign::Left); }

  // The text as last laid out, and the area that it covers.
  const TextBlock& Block();
  Rect TextRect();

  Vec2 ContentSize(float width) override;
  void Draw(DrawList& list) override;
  bool StopsPointer() const override { return takesPointer; }

 private:
  struct Shaped {
    std::string text;
    TextStyle style;
    std::optional<TextBlock> block;
    Picture picture;
    Color ink;
  };

  Shaped& Shape(float width);
  Rect Inner() const;

  Shaped unwrapped, wrapped;
};

// Both skip a label that is not set.
void SetText(Label* label, std::string text);
void SetText(Label* label, std::string text, Color color);

}  // namespace Tovra
