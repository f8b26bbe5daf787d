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

// Keeps a sign on the left of its number, and the green coin's disc from being taken into a neighbouring number.
std::u32string WithIsolates(std::u32string_view text) {
  const auto digitAt = [&](size_t at) { return at < text.size() && IsDigit(text[at]); };
  std::u32string result;
  for (size_t at = 0; at < text.size();) {
    size_t end = at + 1;
    const bool isSigned =
        (text[at] == '+' || text[at] == '-') && digitAt(end) && (at == 0 || !g_unichar_isalnum(text[at - 1]));
    while (isSigned && (digitAt(end) || (digitAt(end + 1) && (text[end] == ',' || text[end] == '.')))) ++end;
    if (isSigned || text[at] == U'🟢') {
      result.append(U"\u2066").append(text.substr(at, end - at)).append(U"\u2069");
    } else {
      result += text[at];
    }
    at = end;
  }
  return result;
}

}  // namespace

struct TextBlock::Layout {
  PangoLayout* pango;
  PangoRectangle box;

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

  const std::u32string letters = DecodeUtf8(text).substr(0, kMostLetters);
  pango_layout_set_text(pango, EncodeUtf8(rightToLeft && !style.verbatim ? WithIsolates(letters) : letters).c_str(),
                        -1);
  pango_layout_get_pixel_extents(pango, nullptr, &layout->box);
}

Vec2 TextBlock::Size() const { return {layout->box.width, layout->box.height}; }
bool TextBlock::IsCutShort() const { return pango_layout_is_ellipsized(layout->pango); }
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
  const size_t length = std::string_view(pango_layout_get_text(layout->pango)).size();
  pango_layout_get_cursor_pos(layout->pango, int(std::min(byteOffset, length)), &caret, nullptr);
  return float(caret.x) / PANGO_SCALE - float(layout->box.x);
}

size_t TextBlock::OffsetAt(float x) const {
  int offset = 0, trailing = 0;
  pango_layout_xy_to_index(layout->pango, int((x + float(layout->box.x)) * PANGO_SCALE), 0, &offset, &trailing);
  const char* text = pango_layout_get_text(layout->pango);
  return g_utf8_offset_to_pointer(text + offset, trailing) - text;
}

}  // namespace Tovra
