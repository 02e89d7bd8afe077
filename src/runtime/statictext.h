#pragma once

#include <string>

#include "runtime/windowobject.h"

namespace runtime {

class statictext : public windowobject {
 public:
  enum class alignment { left, right, center };

  statictext();

  std::string text() const;
  void settext(const std::string& value);
  void setalignment(alignment value);

 private:
  class widget;  // a label of the toolkit's
  explicit statictext(widget* made);

  widget* label;
};

}  // namespace runtime
