// Shaped and ordered text. It runs right to left if it holds any Persian letter, and is never read as markup.
#pragma once

#include <string_view>

#include "platform/paint/picture.h"

namespace Tovra {

enum class TextAlign { Right, Center, Left };

struct TextStyle {
  float size = 20;  // pixels
  bool bold = false;
  TextAlign align = TextAlign::Right;
  float width = 0;          // wraps at this many pixels; 0 for never
  bool singleLine = false;  // ends in an ellipsis instead of wrapping
  bool verbatim = false;    // for text being typed: no direction marks are added, so caret offsets hold

  bool operator==(const TextStyle&) const = default;
};

class TextBlock {
 public:
  // Room around a drawn block for its outline and overhanging glyphs.
  static constexpr int kMargin = 4;

  TextBlock(std::string_view text, const TextStyle& style);

  Vec2 Size() const;
  bool HasMissingGlyphs() const;
  // Size() plus the margin on every side.
  Picture Draw(Color color, bool outlined = false) const;
  // Pixels from the block's left edge to the caret before that byte of the given text, and the reverse.
  float CaretX(size_t byteOffset) const;
  size_t OffsetAt(float x) const;

 private:
  struct Layout;
  std::shared_ptr<Layout> layout;
};

bool IsRightToLeft(std::string_view text);

}  // namespace Tovra
