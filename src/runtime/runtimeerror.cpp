#include "runtime/runtimeerror.h"

namespace runtime {
namespace {

std::string describe(runtimeerror::kind what, const std::string& detail) {
  std::string text;
  switch (what) {
    case runtimeerror::kind::nullobjectreference:
      text = "Null object reference";
      break;
    case runtimeerror::kind::numeric:
      text = "Numeric error";
      break;
    case runtimeerror::kind::creation:
      text = "Failed to create object";
      break;
  }
  return detail.empty() ? text : text + ": " + detail;
}

}  // namespace

runtimeerror::runtimeerror(kind what, const std::string& detail)
    : std::runtime_error{describe(what, detail)}, raised{what} {}

}  // namespace runtime
