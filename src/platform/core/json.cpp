/*
 * Reads JSON text through nlohmann::json and copies it into the program's own Json tree, then
 * serves lookups and writes the tree back as compact text. Failures while parsing end in Parse,
 * which turns exceptions into an empty result. The readers check the held type first and hand out
 * a fallback or a shared empty value, so lookups can be chained without tests in between.
 */
#include "platform/core/json.h"

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace Tovra {
namespace {

// Limits the recursion in Convert; the outermost value has depth 0, so depth 64 still passes and
// 65 throws.
constexpr int kDeepest = 64;
const Json kNull;

Json Convert(const nlohmann::json& source, int depth) {
  if (depth > kDeepest) throw std::length_error("nested too deep");
  if (source.is_boolean()) return source.get<bool>();
  if (source.is_number()) return source.get<double>();
  if (source.is_string()) return source.get<std::string>();
  if (source.is_array()) {
    Json::Array items;
    for (const auto& item : source) items.push_back(Convert(item, depth + 1));
    return items;
  }
  if (!source.is_object()) return {};
  Json::Members members;
  // Members arrive sorted by name, not in the order of the text, because nlohmann::json keeps an
  // object in a sorted map.
  for (const auto& [name, member] : source.items()) members.emplace_back(name, Convert(member, depth + 1));
  return members;
}

std::string Quoted(const std::string& text) {
  // Bytes that are not valid UTF-8 become the replacement character; the default handler would
  // throw here.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::optional<Json> Json::Parse(std::string_view text) {
  try {
    return Convert(nlohmann::json::parse(text), 0);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string Json::ToText() const {
  if (IsNull()) return "null";
  if (IsBool()) return AsBool() ? "true" : "false";
  if (IsString()) return Quoted(std::get<std::string>(value));
  if (const double* number = std::get_if<double>(&value)) {
    // Whole numbers within int range are written without a decimal point, so 3.0 gives 3. AsInt
    // saturates, so 1e10 differs from it and takes the other branch.
    return *number == AsInt() ? std::to_string(AsInt()) : nlohmann::json(*number).dump();
  }
  std::string text;
  // Items and Fields are empty for the wrong type, so at most one of these loops adds text.
  for (const Json& item : Items()) text += (text.empty() ? "" : ",") + item.ToText();
  for (const auto& [name, member] : Fields()) text += (text.empty() ? "" : ",") + Quoted(name) + ':' + member.ToText();
  return IsArray() ? '[' + text + ']' : '{' + text + '}';
}

bool Json::AsBool(bool fallback) const { return IsBool() ? std::get<bool>(value) : fallback; }

// Truncation comes first, so the rounding has nothing left to decide: 2.7 gives 2 and -2.7 gives
// -2.
int Json::AsInt(int fallback) const { return IsNumber() ? RoundToInt(std::trunc(std::get<double>(value))) : fallback; }

double Json::AsNumber(double fallback) const { return IsNumber() ? std::get<double>(value) : fallback; }

float Json::AsFloat(float fallback) const {
  // The limits lie inside float's range, so a huge double such as 1e300 does not overflow in the
  // conversion.
  return IsNumber() ? float(std::clamp(std::get<double>(value), -1e38, 1e38)) : fallback;
}

std::string Json::AsString(std::string_view fallback) const {
  return IsString() ? std::get<std::string>(value) : std::string(fallback);
}

const Json::Array& Json::Items() const {
  static const Array kNone;
  return IsArray() ? std::get<Array>(value) : kNone;
}

const Json::Members& Json::Fields() const {
  static const Members kNone;
  return IsObject() ? std::get<Members>(value) : kNone;
}

const Json& Json::operator[](std::string_view name) const {
  // A linear search in which the first member of that name wins.
  for (const auto& [key, member] : Fields()) {
    if (key == name) return member;
  }
  return kNull;
}

const Json& Json::At(size_t index) const { return index < Items().size() ? Items()[index] : kNull; }

}  // namespace Tovra
