#pragma once

#include <optional>
#include <string>

#include "runtime/integer.h"
#include "runtime/nonvisualobject.h"
#include "runtime/ref.h"

class classdict;

// One square of the board: its mark and its neighbours by compass direction, from which it
// measures the longest line of equal marks through itself.
class karrow_cell : public runtime::nonvisualobject {
 public:
  // " " while free; null only where a caller writes it so, and then it matches nothing.
  std::optional<std::string> contents{" "};
  runtime::ref<classdict> neighbourdict;

  runtime::integer getmaxline();
  runtime::integer getline(const std::string& dir, const std::optional<std::string>& x);
  runtime::ref<karrow_cell> getneighbour(const std::string& direction) const;
  void setneighbour(const std::string& direction, const runtime::ref<karrow_cell>& newneighbour);
  void removeneighbour(const std::string& direction);

 protected:
  void constructor() override;
  void destructor() override;
};
