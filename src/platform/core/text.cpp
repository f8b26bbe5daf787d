/*
 * Formats and parses numbers, fills placeholders and edits UTF-8 text. FormatAll finds the
 * placeholders and passes each pattern through FormatArgument to ReadStyle and FormatNumber.
 * Parsing goes the other way, through Trim and WithLatinDigits, so that blanks and Persian or
 * Arabic digits are accepted. Work on whole characters decodes to UTF-32 and encodes again, which
 * turns malformed bytes into U+FFFD.
 */
#include "platform/core/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace Tovra {
namespace {

struct NumberStyle {
  int leastDigits = 1;
  int leastDecimals = 0;
  int mostDecimals = 0;
  bool grouped = false;
};

// Needs a non-empty pattern. N and F take a count of decimals, 2 if absent; other patterns are
// read by shape, so 0.0# means at least one digit, at least one decimal and at most two.
NumberStyle ReadStyle(std::string_view pattern) {
  NumberStyle style;
  if (pattern[0] == 'N' || pattern[0] == 'F' || pattern[0] == 'f') {
    style.grouped = pattern[0] == 'N';
    style.leastDecimals = style.mostDecimals = int(std::clamp<int64_t>(ParseInt(pattern.substr(1)).value_or(2), 0, 15));
    return style;
  }
  const size_t point = std::min(pattern.find('.'), pattern.size());
  // Without a point, `point` is the pattern's size, and the limit keeps substr from throwing.
  const std::string_view decimals = pattern.substr(std::min(point + 1, pattern.size()));
  style.leastDigits = int(point);
  style.leastDecimals = int(std::ranges::count(decimals, '0'));
  style.mostDecimals = int(decimals.size());
  return style;
}

std::string FormatNumber(long double number, const NumberStyle& style) {
  if (!std::isfinite(number)) return std::isnan(number) ? "NaN" : number > 0 ? "∞" : "-∞";
  char buffer[400];
  // Rounds once as a whole number, halves away from zero, and the digits are split afterwards:
  // 3.14159 with two decimals becomes 314, then 3 and 14.
  const long double scaled = std::round(std::abs(number) * std::pow(10.L, style.mostDecimals));
  // Zero padding guarantees enough digits for the split: 0.05 with pattern 0.00 gives 005, then
  // 0.05.
  std::snprintf(buffer, sizeof buffer, "%0*.0Lf", style.leastDigits + style.mostDecimals, scaled);
  std::string whole = buffer;
  std::string decimals = whole.substr(whole.size() - style.mostDecimals);
  whole.resize(whole.size() - decimals.size());
  while (std::ssize(decimals) > style.leastDecimals && decimals.back() == '0') decimals.pop_back();
  // Works from the right so that earlier positions stay valid: 1234567 becomes 1234,567 and then
  // 1,234,567.
  for (auto at = std::ssize(whole) - 3; style.grouped && at > 0; at -= 3) whole.insert(at, ",");
  // A negative number that rounds to nothing loses its sign, so -0.001 with two decimals gives
  // 0.00.
  return (number < 0 && scaled > 0 ? "-" : "") + whole + (decimals.empty() ? "" : "." + decimals);
}

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  std::string digits = WithLatinDigits(Trim(text));
  // from_chars takes no plus sign, so one is dropped; +-5 is left whole and therefore refused.
  if (digits.starts_with('+') && !digits.starts_with("+-")) digits.erase(0, 1);
  Number number{};
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The whole text must be used, so 12a gives nothing. The last test refuses inf and nan, which
  // from_chars reads as floats.
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(number)) return std::nullopt;
  return number;
}

std::string ShiftLetters(std::string_view text, char from, char to) {
  std::string result(text);
  for (char& letter : result) {
    // Only the 26 ASCII letters move; the bytes of longer UTF-8 characters lie outside both
    // ranges.
    if (letter >= from && letter < from + 26) letter = char(letter - from + to);
  }
  return result;
}

bool IsBlank(char32_t c) {
  return c == ' ' || (c >= 9 && c <= 13) || c == 0x85 || c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x3000;
}

}  // namespace

std::string FormatArgument::ToText(std::string_view pattern) const {
  return std::visit(
      [&]<class T>(T content) {
        if constexpr (std::same_as<T, std::string_view>) {
          // Text ignores the pattern.
          return std::string(content);
        } else {
          if (!pattern.empty()) return FormatNumber(content, ReadStyle(pattern));
          char buffer[32];
          // With no pattern a number gets the shortest text that reads back as the same value.
          return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, content).ptr);
        }
      },
      value);
}

std::string FormatAll(std::string_view text, std::initializer_list<FormatArgument> arguments) {
  std::string result;
  for (size_t at = 0; at < text.size(); ++at) {
    const size_t close = text[at] == '{' ? text.find('}', at) : text.npos;
    // Starts out of range, and from_chars leaves it so when no number follows the brace. Such a
    // brace, or one with too high an index, is copied as plain text.
    size_t index = arguments.size();
    const char* rest = close == text.npos ? nullptr : std::from_chars(&text[at + 1], &text[close], index).ptr;
    if (index >= arguments.size()) {
      result += text[at];
      continue;
    }
    // For {0:00} `rest` stands on the colon and the pattern is 00; for {0} it stands on the
    // closing brace and the pattern is empty.
    result += arguments.begin()[index].ToText({*rest == ':' ? rest + 1 : rest, &text[close]});
    // The loop's own step then passes the brace. Inserted text is not scanned, so braces in an
    // argument stay as they are.
    at = close;
  }
  return result;
}

std::optional<int64_t> ParseInt(std::string_view text) { return Parse<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }

std::string WithLatinDigits(std::string_view text) {
  std::u32string letters = DecodeUtf8(text);
  for (char32_t& c : letters) {
    // Maps by distance from the zero of each digit set, so ۱۲٫۵ becomes 12.5.
    if (c >= U'۰' && c <= U'۹') c = c - U'۰' + '0';
    if (c >= U'٠' && c <= U'٩') c = c - U'٠' + '0';
    if (c == U'٫') c = '.';
  }
  return EncodeUtf8(letters);
}

std::string Trim(std::string_view text) {
  // Decoded first because some blanks, such as U+3000, take several bytes.
  const std::u32string letters = DecodeUtf8(text);
  std::u32string_view kept = letters;
  while (!kept.empty() && IsBlank(kept.front())) kept.remove_prefix(1);
  while (!kept.empty() && IsBlank(kept.back())) kept.remove_suffix(1);
  return EncodeUtf8(kept);
}

std::string ToLower(std::string_view text) { return ShiftLetters(text, 'A', 'a'); }
std::string ToUpper(std::string_view text) { return ShiftLetters(text, 'a', 'A'); }

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would match at 0 forever, so it leaves the text unchanged. The search
  // continues after each match and never looks inside `to`.
  for (size_t at = text.find(from); at != text.npos && !from.empty(); at = text.find(from)) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator) {
  // Starts with one part, so empty text gives one empty string, and a,,b gives three parts with an
  // empty middle.
  std::vector<std::string> parts(1);
  for (const char c : text) {
    if (c == separator) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string result;
  for (size_t i = 0; i < parts.size(); ++i) result.append(i ? separator : "").append(parts[i]);
  return result;
}

std::u32string DecodeUtf8(std::string_view text) {
  // The least value that needs each length; a smaller one is an overlong encoding and is refused.
  constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  std::u32string result;
  for (size_t at = 0; at < text.size();) {
    const auto lead = uint8_t(text[at++]);
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // The mask keeps the lead byte's payload: for C3 A9 it leaves 3, and the next step gives 3 *
    // 64 + 0x29 = 0xE9.
    char32_t c = extra ? lead & (0x3F >> extra) : lead;
    int read = 0;
    // A byte that does not continue the sequence is left unread, so it starts the next character.
    for (; read < extra && at < text.size() && (text[at] & 0xC0) == 0x80; ++read) c = c << 6 | (text[at++] & 0x3F);
    const bool sound = read == extra && (extra || lead < 0x80) && lead < 0xF8 && c >= kLeast[extra] && c <= 0x10FFFF &&
                       (c < 0xD800 || c > 0xDFFF);
    result += sound ? c : U'\uFFFD';
  }
  return result;
}

std::string EncodeUtf8(std::u32string_view text) {
  constexpr uint8_t kLead[] = {0, 0xC0, 0xE0, 0xF0};
  std::string result;
  for (const char32_t c : text) {
    const int extra = c >= 0x10000 ? 3 : c >= 0x800 ? 2 : c >= 0x80 ? 1 : 0;
    result += char(kLead[extra] | c >> 6 * extra);
    // Writes six bits a byte, highest first: 0x20AC becomes E2 82 AC.
    for (int i = extra - 1; i >= 0; --i) result += char(0x80 | (c >> 6 * i & 0x3F));
  }
  return result;
}

}  // namespace Tovra
