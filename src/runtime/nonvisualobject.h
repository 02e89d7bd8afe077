#pragma once

#include "runtime/powerobject.h"

namespace runtime {

// Base of the program's non-visual classes: creating one runs its constructor event by name,
// destroying one its destructor event.
class nonvisualobject : public powerobject {
 protected:
  void create() override { triggerevent("constructor"); }
  void destroy() override { triggerevent("destructor"); }
};

}  // namespace runtime
