#include "server/player_names.h"

#include <locale.h>
#include <wctype.h>

#include <optional>

namespace Tovra {
namespace {

constexpr size_t kMostName = 32, kLeastLetters = 3, kLeastPhoneDigits = 7, kMostPhoneDigits = 15;
constexpr char32_t kZeroWidthNonJoiner = 0x200C, kZeroWidthJoiner = 0x200D, kTatweel = 0x0640;

struct Range {
  char32_t first, last;
};

template <size_t N>
bool In(const Range (&ranges)[N], char32_t c) {
  for (const Range& range : ranges) {
    if (c >= range.first && c <= range.last) return true;
  }
  return false;
}

// Characters that draw nothing of their own: soft hyphen, joiners, direction marks, the byte-order mark, fillers,
// variation selectors and tags.
constexpr Range kInvisible[] = {
    {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},  {0x180B, 0x180F},
    {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x206F},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},  {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF}};
// Of those, the ones a name may never hold: direction marks and isolates, the zero-width space, the byte-order mark.
constexpr Range kForbidden[] = {{0x061C, 0x061C}, {0x200B, 0x200B}, {0x200E, 0x200F},
                                {0x202A, 0x202E}, {0x2066, 0x2069}, {0xFEFF, 0xFEFF}};
// Marks that sit on a letter and are no letter of their own.
constexpr Range kMarks[] = {{0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05C7}, {0x0610, 0x061A},
                            {0x064B, 0x065F}, {0x0670, 0x0670}, {0x06D6, 0x06ED}, {0x08D3, 0x08FF},
                            {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F}};
// White space, line and paragraph separators among it.
constexpr Range kBlanks[] = {{0x0009, 0x000D}, {0x0020, 0x0020}, {0x0085, 0x0085}, {0x00A0, 0x00A0}, {0x1680, 0x1680},
                             {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000}};

bool IsBlank(char32_t c) { return In(kBlanks, c); }

// The C library's letters of every script; where its Unicode tables are missing, those of the plain C locale.
locale_t Letters() {
  static const locale_t letters = [] {
    const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return unicode ? unicode : newlocale(LC_CTYPE_MASK, "C", locale_t{});
  }();
  return letters;
}

// Letters with the marks on them and the stretching between them, as a joiner's neighbours.
bool IsLetterLike(char32_t c) { return !In(kInvisible, c) && iswalpha_l(wint_t(c), Letters()); }

bool IsLetterOrDigit(char32_t c) {
  if (c >= '0' && c <= '9') return true;
  return c != kTatweel && !In(kMarks, c) && IsLetterLike(c);
}

// The code points of valid UTF-8 without control characters, or nothing.
std::optional<std::u32string> Decode(const std::string& text) {
  std::u32string decoded;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80                   ? 1
                          : lead >= 0xC2 && lead < 0xE0 ? 2
                          : lead >= 0xE0 && lead < 0xF0 ? 3
                          : lead >= 0xF0 && lead < 0xF5 ? 4
                                                        : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      code = code << 6 | (next & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return std::nullopt;
    decoded += code;
    i += length;
  }
  return decoded;
}

std::string Encode(const std::u32string& text) {
  std::string encoded;
  for (const char32_t c : text) {
    if (c < 0x80) {
      encoded += char(c);
    } else if (c < 0x800) {
      encoded += {char(0xC0 | c >> 6), char(0x80 | (c & 0x3F))};
    } else if (c < 0x10000) {
      encoded += {char(0xE0 | c >> 12), char(0x80 | (c >> 6 & 0x3F)), char(0x80 | (c & 0x3F))};
    } else {
      encoded +=
          {char(0xF0 | c >> 18), char(0x80 | (c >> 12 & 0x3F)), char(0x80 | (c >> 6 & 0x3F)), char(0x80 | (c & 0x3F))};
    }
  }
  return encoded;
}

bool IsPersianDigit(char32_t c) { return c >= 0x06F0 && c <= 0x06F9; }

// One letter as it reads.
char32_t Folded(char32_t c) {
  if (IsPersianDigit(c)) return '0' + (c - 0x06F0);
  if (c >= 0x0660 && c <= 0x0669) return '0' + (c - 0x0660);  // Arabic-Indic digits
  if (c == 0x064A || c == 0x0649) return 0x06CC;              // Arabic yeh and alef maksura: Persian yeh
  if (c == 0x0643) return 0x06A9;                             // Arabic kaf: Persian keheh
  if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;                // full-width Latin
  return char32_t(towlower_l(wint_t(c), Letters()));
}

}  // namespace

bool IsPlayerName(const std::string& text) {
  const std::optional<std::u32string> decoded = Decode(text);
  if (!decoded || decoded->empty() || decoded->size() > kMostName) return false;
  const std::u32string& name = *decoded;
  if (IsBlank(name.front()) || IsBlank(name.back())) return false;
  size_t letters = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const char32_t c = name[i];
    if (In(kForbidden, c) || c == 0x2028 || c == 0x2029) return false;
    if ((c == kZeroWidthNonJoiner || c == kZeroWidthJoiner) &&
        (i == 0 || i + 1 == name.size() || !IsLetterLike(name[i - 1]) || !IsLetterLike(name[i + 1]))) {
      return false;
    }
    if (IsLetterOrDigit(c)) ++letters;
  }
  return letters >= kLeastLetters;
}

std::string ReadingOf(const std::string& name) {
  const std::optional<std::u32string> decoded = Decode(name);
  if (!decoded) return name;
  std::u32string reading;
  bool blank = false;
  for (const char32_t c : *decoded) {
    if (In(kInvisible, c) || c == kTatweel) continue;
    if (IsBlank(c)) {
      blank = !reading.empty();
      continue;
    }
    if (blank) reading += ' ';
    blank = false;
    reading += Folded(c);
  }
  return Encode(reading);
}

bool IsPhone(const std::string& text) {
  const std::optional<std::u32string> decoded = Decode(text);
  if (!decoded) return false;
  std::u32string_view digits = *decoded;
  if (digits.starts_with(U'+')) digits.remove_prefix(1);
  if (digits.size() < kLeastPhoneDigits || digits.size() > kMostPhoneDigits) return false;
  for (const char32_t c : digits) {
    if (!(c >= '0' && c <= '9') && !IsPersianDigit(c)) return false;
  }
  return true;
}

}  // namespace Tovra
