// A JSON value for plain records. Reading never fails: a missing or wrong-typed member gives the fallback.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Tovra {

// Holds one JSON value in a variant, with arrays and objects owning their children, so copying a
// Json copies the whole tree below it. The constructors convert implicitly, which lets plain
// values, arrays and member lists be passed where a Json is expected. Items, Fields, At and the
// name lookup return references, either into this value or to a shared empty one, so they must not
// outlive the value or a change to it.
class Json {
 public:
  using Array = std::vector<Json>;
  using Members = std::vector<std::pair<std::string, Json>>;

  Json() = default;
  Json(bool flag) : value(flag) {}
  // Every int fits a double exactly, so numbers need only one stored type.
  Json(int number) : value(double(number)) {}
  Json(double number) : value(number) {}
  // Without this overload a string literal would pick the bool constructor, since a pointer
  // converts to bool ahead of a class type.
  Json(const char* text) : value(std::string(text)) {}
  Json(std::string text) : value(std::move(text)) {}
  Json(Array items) : value(std::move(items)) {}
  Json(Members members) : value(std::move(members)) {}

  // Nothing when the text is not JSON or is nested unreasonably deep.
  static std::optional<Json> Parse(std::string_view text);
  std::string ToText() const;

  // Relies on std::monostate being the first alternative, which is also what a default-made value
  // holds.
  bool IsNull() const { return value.index() == 0; }
  bool IsBool() const { return std::holds_alternative<bool>(value); }
  bool IsNumber() const { return std::holds_alternative<double>(value); }
  bool IsString() const { return std::holds_alternative<std::string>(value); }
  bool IsArray() const { return std::holds_alternative<Array>(value); }
  bool IsObject() const { return std::holds_alternative<Members>(value); }

  bool AsBool(bool fallback = false) const;
  int AsInt(int fallback = 0) const;  // saturates
  double AsNumber(double fallback = 0) const;
  float AsFloat(float fallback = 0) const;
  std::string AsString(std::string_view fallback = "") const;
  const Array& Items() const;
  const Members& Fields() const;
  const Json& operator[](std::string_view name) const;
  const Json& At(size_t index) const;

 private:
  std::variant<std::monostate, bool, double, std::string, Array, Members> value;
};

}  // namespace Tovra
