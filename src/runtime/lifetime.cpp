#include "runtime/lifetime.h"

namespace runtime {

void lifetime::discard() { delete this; }

}  // namespace runtime
