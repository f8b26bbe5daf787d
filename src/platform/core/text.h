// Formatting, parsing and trimming of UTF-8 text.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Tovra {

class FormatArgument {
 public:
  FormatArgument(std::string_view text) : value(text) {}
  FormatArgument(const std::string& text) : value(std::string_view(text)) {}
  FormatArgument(const char* text) : value(std::string_view(text)) {}
  FormatArgument(bool flag) : value(std::string_view(flag ? "True" : "False")) {}
  FormatArgument(std::integral auto number) : value(int64_t(number)) {}
  FormatArgument(float number) : value(number) {}
  FormatArgument(double number) : value(number) {}

  std::string ToText(std::string_view pattern) const;

 private:
  std::variant<std::string_view, int64_t, float, double> value;
};

std::string FormatAll(std::string_view text, std::initializer_list<FormatArgument> arguments);

// Fills placeholders such as {0}, {0:N0}, {0:F2}, {0:0.0}, {1:00} and {2:0.#}.
template <class... Args>
std::string Format(std::string_view text, const Args&... arguments) {
  return FormatAll(text, {FormatArgument(arguments)...});
}

// Both accept surrounding blanks and Persian or Arabic digits. Infinity and not-a-number are no number.
std::optional<int64_t> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::string WithLatinDigits(std::string_view text);

std::string Trim(std::string_view text);
std::string ToLower(std::string_view text);  // ASCII letters only
std::string ToUpper(std::string_view text);  // ASCII letters only
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);

// Malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace Tovra
