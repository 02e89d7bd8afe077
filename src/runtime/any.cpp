#include "runtime/any.h"

namespace runtime {

std::optional<bool> equals(const any& left, const any& right) {
  if (left.isnull() || right.isnull()) return std::nullopt;
  return left.value == right.value;
}

std::string any::describe() const {
  if (isnull()) return "null";
  if (const auto* number = std::get_if<integer>(&value)) return std::to_string(*number);
  return '"' + std::get<std::string>(value) + '"';
}

}  // namespace runtime
