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
  // As the program set it; the label shows it in the user's language.
  std::string text_;
};

}  // namespace runtime
