// One line of text that the player types, with a caret.
#pragma once

#include "platform/input/input.h"
#include "platform/paint/text_block.h"
#include "platform/ui/label.h"

namespace Tovra {

class TextField : public WidgetOf<TextField> {
 public:
  // The two number kinds accept Persian digits and keep them as Latin ones.
  enum class Content { Any, Integer, Decimal };

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;  // on Enter, or when the player taps elsewhere
  Content content = Content::Any;
  size_t mostLetters = 64;
  float textSize = 20;
  Color focusColor = kWhite;
  Ref<Label> placeholder;  // shown while the field is empty

  TextField() { takesPointer = clipsChildren = true; }

  const std::string& Text() const { return text; }
  void SetText(const std::string& value);
  void SetTextSilently(std::string value);

  // The field being typed into, if any.
  static TextField* Focused();
  static void EndEditing();
  void Type(std::string_view typed);
  void Press(Key key);

  void OnPointerUp(const PointerEvent& event) override;
  void OnDisable() override;
  bool KeepsDrag(Vec2 /*movement*/) const override { return false; }
  void Draw(DrawList& list) override;

 private:
  void Edit(size_t from, size_t to, std::string_view replacement);
  size_t Step(int direction) const;
  TextBlock Shape() const;
  float TextLeft(const TextBlock& block) const;

  std::string text;
  size_t caret = 0;  // bytes
  Picture picture;
  float pictureScale = 0;
};

}  // namespace Tovra
