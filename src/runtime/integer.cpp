#include "runtime/integer.h"

#include "runtime/runtimeerror.h"
#include "runtime/translation.h"

namespace runtime {

integer mod(integer dividend, integer divisor) {
  if (divisor == 0) throw runtimeerror(runtimeerror::kind::numeric, translatable("modulo by zero"));
  return static_cast<integer>(dividend % divisor);
}

integer abs(integer value) { return static_cast<integer>(value < 0 ? -value : value); }

}  // namespace runtime
