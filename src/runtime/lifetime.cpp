#include "runtime/lifetime.h"

namespace runtime {

// Out of line: inlined into every reference's destructor, GCC 12 cannot see that the count
// keeps the record alive and warns of a use after free that never happens.
void lifetime::release() {
  if (--holders == 0) delete this;
}

}  // namespace runtime
