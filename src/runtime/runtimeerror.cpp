#include "runtime/runtimeerror.h"

#include "runtime/translation.h"

namespace runtime {
namespace {

std::string describe(runtimeerror::kind what, const std::string& detail) {
  const std::string text = runtimeerror::name_of(what);
  return detail.empty() ? text : text + ": " + detail;
}

}  // namespace

const char* runtimeerror::name_of(kind what) {
  switch (what) {
    case kind::nullobjectreference:
      return translatable("Null object reference");
    case kind::numeric:
      return translatable("Numeric error");
    case kind::creation:
      return translatable("Failed to create object");
  }
  return "";
}

runtimeerror::runtimeerror(kind what, const std::string& detail)
    : std::runtime_error{describe(what, detail)}, raised{what}, particulars{detail} {}

}  // namespace runtime
