#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/text.h"

namespace platform {

// A property list, or any value in one.
class PropertyList {
 public:
  using Array = std::vector<PropertyList>;
  using Dictionary = std::map<std::string, PropertyList>;

  // Data, a date or an identifier: nothing that the tool looks into.
  struct Opaque {
    std::string encoded;
    bool operator==(const Opaque&) const = default;
  };

  PropertyList(bool boolean) : value(boolean) {}
  PropertyList(std::int64_t integer) : value(integer) {}
  PropertyList(double real) : value(real) {}
  PropertyList(std::string text) : value(std::move(text)) {}
  PropertyList(const char* text) : value(std::string(text)) {}
  PropertyList(Array array) : value(std::move(array)) {}
  PropertyList(const Strings& texts) : value(Array(texts.begin(), texts.end())) {}
  PropertyList(Dictionary dictionary) : value(std::move(dictionary)) {}
  PropertyList(Opaque opaque) : value(std::move(opaque)) {}

  // Reads the XML or the binary form. Gives nothing if the list is malformed, holds a string that
  // is not UTF-8 or has a NUL in it, or is beyond the limits in property_list_checks.h.
  static std::optional<PropertyList> parse(std::string_view bytes);

  std::string toXml() const;

  // The value if it is a T, else null.
  template <typename T>
  const T* as() const {
    return std::get_if<T>(&value);
  }

  // The elements, if this is an array and every one of them is a string.
  std::optional<Strings> asStrings() const;

  // The value under `key`, or null if there is none or this is no dictionary.
  const PropertyList* find(const std::string& key) const;

  bool operator==(const PropertyList& other) const;

 private:
  std::variant<bool, std::int64_t, double, std::string, Array, Dictionary, Opaque> value;
};

}  // namespace platform
