#pragma once

#include <string>

#include "runtime/windowobject.h"

class QGroupBox;

namespace runtime {

// A frame drawn behind other controls; it holds none of them.
class groupbox : public windowobject {
 public:
  groupbox();

  std::string text() const;
  void settext(const std::string& value);

 private:
  QGroupBox* box;
};

}  // namespace runtime
