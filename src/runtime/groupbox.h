#pragma once

#include <string>

#include "runtime/windowobject.h"

namespace runtime {

// A frame drawn behind other controls; it holds none of them.
class groupbox : public windowobject {
 public:
  groupbox();

  std::string text() const;
  void settext(const std::string& value);

 private:
  class widget;  // a group box of the toolkit's
  explicit groupbox(widget* made);

  widget* box;
};

}  // namespace runtime
