#pragma once

#include <string>

#include "runtime/windowobject.h"

class QLabel;

namespace runtime {

class statictext : public windowobject {
 public:
  enum class alignment { left, right, center };

  statictext();

  std::string text() const;
  void settext(const std::string& value);
  void setalignment(alignment value);

 private:
  QLabel* label;
};

}  // namespace runtime
