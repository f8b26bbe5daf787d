#include "platform/paint/text_block.h"

#include <pango/pangocairo.h>

#include "platform/core/text.h"
#include "platform/paint/private/surface.h"

namespace Tovra {
namespace {

constexpr const char* kFamilies = "Noto Sans Arabic UI, Noto Sans, Noto Sans Symbols2";  // Pango finds emoji itself
constexpr float kLineHeight = 1.45F;                                                     // of the text size
constexpr size_t kMostLetters = 2000;

PangoContext* NewContext(PangoDirection direction) {
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context, false);
  pango_context_set_language(context, pango_language_from_string("fa"));
  pango_context_set_base_dir(context, direction);
  return context;
}

PangoContext* ContextFor(bool rightToLeft) {
  static PangoContext* const contexts[] = {NewContext(PANGO_DIRECTION_LTR), NewContext(PANGO_DIRECTION_RTL)};
  return contexts[rightToLeft];
}

bool IsDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= U'۰' && c <= U'۹'); }
bool IsLatin(char32_t c) { return g_unichar_isalpha(c) && g_unichar_get_script(c) == G_UNICODE_SCRIPT_LATIN; }
bool IsWordLetter(char32_t c) { return IsDigit(c) || IsLatin(c); }
bool IsJoiner(char32_t c) { return c == '/' || c == '.' || c == ',' || c == ':' || c == '-' || c == '_'; }

// A run of numbers and Latin words from `at`, each word made of digits, Latin letters and the marks that join them
// ("km/h", "1,200", "1.2.0"), the words apart by single spaces. Ends past its last letter or digit.
size_t LatinRunEnd(std::u32string_view text, size_t at, bool& hasDigit, bool& hasLatin) {
  const auto letterAt = [&](size_t i) { return i < text.size() && IsWordLetter(text[i]); };
  size_t end = at;
  while (letterAt(end)) {
    while (letterAt(end) || (end < text.size() && IsJoiner(text[end]) && letterAt(end + 1))) {
      hasDigit = hasDigit || IsDigit(text[end]);
      hasLatin = hasLatin || IsLatin(text[end]);
      ++end;
    }
    if (end < text.size() && text[end] == ' ' && letterAt(end + 1)) ++end;
  }
  return end;
}

// Keeps a sign on the left of its number, the green coin's disc from being taken into a neighbouring number, and a
// number that goes with Latin letters ("200 XP", "180 km/h") in one left-to-right piece, so that neither is drawn
// into the words around it. Each piece opens with a left-to-right mark: the bidi pass lets a sign at the start of
// an isolate take the direction of the line around it, and so drew "+8" as "8+" in a Persian line.
std::u32string WithIsolates(std::u32string_view text) {
  const auto digitAt = [&](size_t at) { return at < text.size() && IsDigit(text[at]); };
  const auto isolate = [&](std::u32string& to, size_t from, size_t end) {
    to.append(U"\u2066\u200e").append(text.substr(from, end - from)).append(U"\u2069");
  };
  std::u32string result;
  for (size_t at = 0; at < text.size();) {
    const bool startsWord = at == 0 || !IsWordLetter(text[at - 1]);
    const bool isSigned =
        (text[at] == '+' || text[at] == '-') && digitAt(at + 1) && (at == 0 || !g_unichar_isalnum(text[at - 1]));
    bool hasDigit = false, hasLatin = false;
    const size_t runEnd =
        isSigned || (startsWord && IsWordLetter(text[at])) ? LatinRunEnd(text, at + isSigned, hasDigit, hasLatin) : 0;
    if (hasDigit && hasLatin) {
      isolate(result, at, runEnd);
      at = runEnd;
    } else if (isSigned) {
      size_t end = at + 1;
      while (digitAt(end) || (digitAt(end + 1) && (text[end] == ',' || text[end] == '.'))) ++end;
      isolate(result, at, end);
      at = end;
    } else if (text[at] == U'🟢') {
      isolate(result, at, at + 1);
      ++at;
    } else {
      result += text[at++];
    }
  }
  return result;
}

// For each byte of `source` and the end, the offset of the same byte in `shaped`, which is `source` with marks added.
std::vector<int> ShapedOffsets(std::string_view source, std::string_view shaped) {
  std::vector<int> offsets(source.size() + 1, int(shaped.size()));
  size_t from = 0, to = 0;
  while (from < source.size() && to < shaped.size()) {
    const size_t length = std::max<size_t>(g_utf8_skip[uint8_t(source[from])], 1);
    if (shaped.compare(to, length, source, from, length) == 0) {
      for (size_t i = 0; i < length && from + i < source.size(); ++i) offsets[from + i] = int(to + i);
      from += length;
      to += length;
    } else {
      to += g_utf8_skip[uint8_t(shaped[to])];
    }
  }
  return offsets;
}

}  // namespace

struct TextBlock::Layout {
  PangoLayout* pango = nullptr;
  PangoRectangle box{};
  std::vector<int> offsets;  // of the given text's bytes in the laid-out text

  ~Layout() { g_object_unref(pango); }
};

bool IsRightToLeft(std::string_view text) {
  return std::ranges::any_of(DecodeUtf8(text), [](char32_t c) {
    return g_unichar_isalpha(c) && g_unichar_get_script(c) == G_UNICODE_SCRIPT_ARABIC;
  });
}

TextBlock::TextBlock(std::string_view text, const TextStyle& style) : layout(std::make_shared<Layout>()) {
  const bool rightToLeft = IsRightToLeft(text);
  PangoLayout* pango = layout->pango = pango_layout_new(ContextFor(rightToLeft));
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family_static(font, kFamilies);
  pango_font_description_set_absolute_size(font, std::max(style.size, 1.F) * PANGO_SCALE);
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(pango, font);
  pango_font_description_free(font);

  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_line_height_new_absolute(int(style.size * kLineHeight * PANGO_SCALE)));
  pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(false));
  pango_layout_set_attributes(pango, attributes);
  pango_attr_list_unref(attributes);

  constexpr PangoAlignment kAlignments[] = {PANGO_ALIGN_RIGHT, PANGO_ALIGN_CENTER, PANGO_ALIGN_LEFT};
  pango_layout_set_auto_dir(pango, false);
  pango_layout_set_alignment(pango, kAlignments[int(style.align)]);
  pango_layout_set_wrap(pango, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_single_paragraph_mode(pango, style.singleLine);
  if (style.singleLine) pango_layout_set_ellipsize(pango, PANGO_ELLIPSIZE_END);
  if (style.width > 0) pango_layout_set_width(pango, int(style.width * PANGO_SCALE));

  const std::string kept = EncodeUtf8(DecodeUtf8(text).substr(0, kMostLetters));
  const std::string shaped = rightToLeft && !style.verbatim ? EncodeUtf8(WithIsolates(DecodeUtf8(kept))) : kept;
  layout->offsets = ShapedOffsets(kept, shaped);
  pango_layout_set_text(pango, shaped.c_str(), -1);
  pango_layout_get_pixel_extents(pango, nullptr, &layout->box);
}

Vec2 TextBlock::Size() const { return {layout->box.width, layout->box.height}; }
bool TextBlock::HasMissingGlyphs() const { return pango_layout_get_unknown_glyphs_count(layout->pango) > 0; }

Picture TextBlock::Draw(Color color, bool outlined) const {
  const Surface surface(layout->box.width + 2 * kMargin, layout->box.height + 2 * kMargin);
  cairo_translate(surface.context, kMargin - layout->box.x, kMargin - layout->box.y);
  if (outlined) {
    pango_cairo_layout_path(surface.context, layout->pango);
    surface.SetColor(kBlack.WithAlpha(0.6F));
    cairo_set_line_width(surface.context, 4);
    cairo_set_line_join(surface.context, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(surface.context);
  }
  surface.SetColor(color);
  cairo_move_to(surface.context, 0, 0);
  pango_cairo_show_layout(surface.context, layout->pango);
  return surface.ToPicture();
}

float TextBlock::CaretX(size_t byteOffset) const {
  PangoRectangle caret{};
  const std::vector<int>& offsets = layout->offsets;
  pango_layout_get_cursor_pos(layout->pango, offsets[std::min(byteOffset, offsets.size() - 1)], &caret, nullptr);
  return float(caret.x) / PANGO_SCALE - float(layout->box.x);
}

size_t TextBlock::OffsetAt(float x) const {
  int offset = 0, trailing = 0;
  pango_layout_xy_to_index(layout->pango, int((x + float(layout->box.x)) * PANGO_SCALE), 0, &offset, &trailing);
  const char* text = pango_layout_get_text(layout->pango);
  const int shaped = int(g_utf8_offset_to_pointer(text + offset, trailing) - text);
  const std::vector<int>& offsets = layout->offsets;
  return size_t(std::ranges::lower_bound(offsets, shaped) - offsets.begin());
}

}  // namespace Tovra
