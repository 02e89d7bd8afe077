#include "runtime/any.h"

namespace runtime {

std::string any::describe() const {
  if (isnull()) return "null";
  if (const auto* number = std::get_if<integer>(&value)) return std::to_string(*number);
  return '"' + std::get<std::string>(value) + '"';
}

}  // namespace runtime
