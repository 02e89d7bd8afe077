#pragma once

#include "runtime/integer.h"
#include "runtime/placement.h"
#include "runtime/powerobject.h"

namespace runtime {

// Base of windows and controls: their position and size, which each places in its own way.
class graphicobject : public powerobject {
 public:
  integer x() const { return where.x; }
  integer y() const { return where.y; }
  integer width() const { return where.width; }
  integer height() const { return where.height; }

 protected:
  placement where;
};

}  // namespace runtime
