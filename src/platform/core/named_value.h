// Access to a field by its name, for the few classes that publish such a table.
#pragma once

#include <initializer_list>
#include <string_view>
#include <variant>

namespace Tovra {

class NamedValue {
 public:
  using Field = std::variant<std::monostate, float*, int*, bool*>;
  struct Entry {
    std::string_view name;
    Field field;
  };

  NamedValue() = default;
  NamedValue(std::string_view name, std::initializer_list<Entry> table) {
    for (const Entry& entry : table) {
      if (entry.name == name) field = entry.field;
    }
  }

  // Null when the name is unknown or the field has another type. Valid while the field's owner lives.
  template <class T>
  T* As() const {
    T* const* pointer = std::get_if<T*>(&field);
    return pointer ? *pointer : nullptr;
  }

 private:
  Field field;
};

}  // namespace Tovra
