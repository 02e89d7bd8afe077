#pragma once

#include "runtime/integer.h"

namespace runtime {

// Where a window or a control lies and how big it is, in layout units.
struct placement {
  integer x{0};
  integer y{0};
  integer width{0};
  integer height{0};
};

}  // namespace runtime
