#include "runtime/qt/portal_patience.h"

#include <algorithm>
#include <optional>

namespace runtime {
namespace {

using clock = std::chrono::steady_clock;

std::optional<clock::time_point>& end() {
  static std::optional<clock::time_point> at;
  return at;
}

}  // namespace

void portal_patience::begin() {
  if (!end()) end() = clock::now() + whole;
}

std::chrono::milliseconds portal_patience::left() {
  if (!end()) return whole;
  const auto remaining =
      std::chrono::duration_cast<std::chrono::milliseconds>(*end() - clock::now());
  return std::max(remaining, std::chrono::milliseconds{0});
}

}  // namespace runtime
