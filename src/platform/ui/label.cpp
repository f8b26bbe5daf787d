/*
 * Shapes text on demand and keeps two results, unwrapped and wrapped, which measuring and drawing
 * share. Each use compares the text and style with those kept, so the public fields can be changed
 * freely without a call to refresh.
 */
#include "platform/ui/label.h"

#include "platform/ui/draw_list.h"

namespace Tovra {

Label::Shaped& Label::Shape(float width) {
  const auto refresh = [this](Shaped& shaped, float pixels) -> Shaped& {
    const TextStyle style{textSize * Ui::Scale(), bold, textAlign, pixels, singleLine};
    // Replacing the whole record also drops its picture, which makes Draw paint anew.
    if (!shaped.block || shaped.text != text || shaped.style != style) shaped = {text, style, TextBlock(text, style)};
    return shaped;
  };
  const float pixels = width * Ui::Scale();
  // Half a pixel of slack keeps a label that got just the width it asked for from wrapping through
  // rounding. A width of 0 asks for the natural size.
  const bool fits = refresh(unwrapped, 0).block->Size().x <= pixels + 0.5F;
  return width <= 0 || fits ? unwrapped : refresh(wrapped, std::max(std::round(pixels), 1.F));
}

Rect Label::Inner() const {
  return {rect.x + padding.left, rect.y + padding.top, std::max(rect.width - padding.left - padding.right, 1.F),
          rect.height - padding.top - padding.bottom};
}

Vec2 Label::ContentSize(float width) { return Shape(width).block->Size() / Ui::Scale(); }

const TextBlock& Label::Block() { return *Shape(Inner().width).block; }

Rect Label::TextRect() {
  const Rect inner = Inner();
  const Vec2 extent = ContentSize(inner.width);
  // With 100 units of room and a text 60 wide, Center leaves 20 on the left and Right leaves 40.
  const float share = textAlign == TextAlign::Left ? 0 : textAlign == TextAlign::Center ? 0.5F : 1;
  return {inner.x + (inner.width - extent.x) * share, inner.Center().y - extent.y / 2, extent.x, extent.y};
}

void Label::Draw(DrawList& list) {
  if (text.empty()) return;
  Shaped& shaped = Shape(Inner().width);
  // The ink is painted into the picture, since a tint would discolour emoji.
  const Color ink = color.WithAlpha(1);
  // The ink leaves out the alpha, which goes to Glyphs instead, so a fading label is not
  // repainted.
  if (!shaped.picture || shaped.ink != ink) shaped.picture = shaped.block->Draw(shaped.ink = ink, outlined);
  const Rect area = TextRect();
  list.Glyphs(Vec2(area.x, area.y) - float(TextBlock::kMargin) / Ui::Scale(), shaped.picture, color.a);
}

void SetText(Label* label, std::string text) {
  if (label) label->text = std::move(text);
}

void SetText(Label* label, std::string text, Color color) {
  SetText(label, std::move(text));
  if (label) label->color = color;
}

}  // namespace Tovra
