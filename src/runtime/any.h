#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <variant>

#include "runtime/integer.h"

namespace runtime {

// The platform's dynamically typed value: null, an integer or a string.
class any {
 public:
  any() = default;
  // Any integral argument becomes an integer, so a literal 0 is a key, not a null pointer.
  template <std::integral number>
  requires(!std::same_as<number, bool>) any(number given) : value{static_cast<integer>(given)} {}
  any(std::string given) : value{std::move(given)} {}
  any(const char* given) : value{std::string{given}} {}

  bool isnull() const { return std::holds_alternative<std::monostate>(value); }

  // The platform's three-valued equality: null when either side is null; values of different
  // kinds are never equal; strings compare exactly, letter case included. Inline: every step
  // of a dictionary walk asks it.
  friend std::optional<bool> equals(const any& left, const any& right) {
    if (left.isnull() || right.isnull()) return std::nullopt;
    return left.identical(right);
  }

  // Both null, or the same kind and value: how a stored key matches a requested one.
  bool identical(const any& other) const {
    if (value.index() != other.value.index()) return false;
    if (const auto* number = std::get_if<integer>(&value)) {
      return *number == *std::get_if<integer>(&other.value);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
      return *text == *std::get_if<std::string>(&other.value);
    }
    return true;
  }

  std::string describe() const;

 private:
  std::variant<std::monostate, integer, std::string> value;
};

}  // namespace runtime
