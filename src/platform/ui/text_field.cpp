/*
 * Edits one line of UTF-8 text at a byte caret and draws it against the right edge. At most one
 * field per game has the focus; a tap gives it, and the pointer router then sends typed text to
 * Type and keys to Press. Both change the text through Edit, which discards the cached picture,
 * moves the caret and raises onValueChanged.
 */
#include "platform/ui/text_field.h"

#include "platform/ui/draw_list.h"

namespace Tovra {
namespace {

struct Focus {
  Ref<TextField> field;
};

bool Accepts(TextField::Content content, char32_t c) {
  if (content == TextField::Content::Any) return c >= ' ' && c != 0x7F;
  return (c >= '0' && c <= '9') || c == '-' || (c == '.' && content == TextField::Content::Decimal);
}

}  // namespace

TextField* TextField::Focused() { return PerGame<Focus>().field; }

void TextField::EndEditing() {
  // Focus is cleared before the event, so a handler already sees no focused field; it gets its own
  // copy of the text.
  if (TextField* field = std::exchange(PerGame<Focus>().field, nullptr)) field->onEndEdit(std::string(field->text));
}

void TextField::SetTextSilently(std::string value) {
  text = std::move(value);
  caret = text.size();
  picture = nullptr;
  SetActive(placeholder, text.empty());
}

void TextField::SetText(const std::string& value) {
  if (value != text) Edit(0, text.size(), value);
}

void TextField::Edit(size_t from, size_t to, std::string_view replacement) {
  SetTextSilently(std::string(text).replace(from, to - from, replacement));
  // Must follow SetTextSilently, which puts the caret at the end. Replacing bytes 1 to 3 of "abcd"
  // with "X" gives "aXd" and caret 2.
  caret = from + replacement.size();
  onValueChanged(std::string(text));
}

void TextField::Type(std::string_view typed) {
  std::u32string letters = DecodeUtf8(content == Content::Any ? std::string(typed) : WithLatinDigits(typed));
  std::erase_if(letters, [this](char32_t c) { return !Accepts(content, c); });
  // The limit counts code points, not bytes. The inner minimum keeps the unsigned subtraction from
  // wrapping when SetText has stored more than the limit: 70 letters of 64 leave room for 0.
  letters = letters.substr(0, mostLetters - std::min(mostLetters, DecodeUtf8(text).size()));
  if (!letters.empty()) Edit(caret, caret, EncodeUtf8(letters));
}

size_t TextField::Step(int direction) const {
  size_t at = caret;
  while (direction < 0 ? at > 0 : at < text.size()) {
    at += direction;
    // Bytes of the form 10xxxxxx continue a letter, so the caret never stops on one. From the end
    // of a two-byte letter, a step back passes byte 1 and stops at byte 0.
    if ((text[at] & 0xC0) != 0x80) break;
  }
  return at;
}

void TextField::Press(Key key) {
  // In right-to-left text the left arrow moves towards the end of the string.
  const int rightward = IsRightToLeft(text) ? -1 : 1;
  switch (key) {
    case Key::Backspace: return Edit(Step(-1), caret, "");
    case Key::Delete: return Edit(caret, Step(1), "");
    case Key::Left: caret = Step(-rightward); return;
    case Key::Right: caret = Step(rightward); return;
    case Key::Home: caret = 0; return;
    case Key::End: caret = text.size(); return;
    case Key::Enter:
    case Key::Escape: return EndEditing();
    default: return;
  }
}

TextBlock TextField::Shape() const { return {text, {.size = textSize * Ui::Scale(), .verbatim = true}}; }

float TextField::TextLeft(const TextBlock& block) const {
  return rect.Right() - padding.right - block.Size().x / Ui::Scale();
}

void TextField::OnPointerUp(const PointerEvent& event) {
  if (!IsUsable() || !rect.Contains(event.point)) return;
  const TextBlock block = Shape();
  const bool onText = Focused() == this && event.point.x > TextLeft(block);
  // The first tap puts the caret at the end; only a tap on the text of an already focused field
  // places it among the letters. Block measures are pixels, hence the scale.
  caret = onText ? std::min(block.OffsetAt((event.point.x - TextLeft(block)) * Ui::Scale()), text.size()) : text.size();
  PerGame<Focus>().field = this;
}

void TextField::OnDisable() {
  // A hidden field loses the focus without raising onEndEdit.
  if (Focused() == this) PerGame<Focus>().field = nullptr;
}

void TextField::Draw(DrawList& list) {
  if (!interactable) list.opacity *= 0.45F;
  Widget::Draw(list);
  const bool focused = Focused() == this;
  if (focused) list.Outline(rect, focusColor, radius, 2);

  const TextBlock block = Shape();
  // The text is drawn again only after a change or when the screen scale differs.
  if (!picture || std::exchange(pictureScale, Ui::Scale()) != Ui::Scale()) picture = block.Draw(kWhite);
  const float caretX = TextLeft(block) + block.CaretX(caret) / Ui::Scale();
  // A long text slides along to keep the caret in view.
  const float slide = focused ? std::max(rect.x + padding.left - caretX, 0.F) : 0;
  const Vec2 corner{TextLeft(block) + slide, rect.Center().y - block.Size().y / Ui::Scale() / 2};
  list.Clip(rect.Grown(-4));
  list.Glyphs(corner - float(TextBlock::kMargin) / Ui::Scale(), picture, 1);
  if (focused && std::fmod(Time::RealNow(), 1) < 0.6) {
    list.Box({caretX + slide - 1, rect.Center().y - textSize * 0.65F, 2, textSize * 1.3F}, focusColor);
  }
}

}  // namespace Tovra
