#pragma once

#include <string>
#include <vector>

#include "runtime/powerobject.h"
#include "runtime/ref.h"

class QMenuBar;

namespace runtime {

class menuitem;
class window;

// A menu bar: its top-level items, realised when a window attaches it.
class menu : public powerobject {
 public:
  ~menu() override;

  std::string text;

  std::vector<ref<menuitem>> item() const { return children; }
  void setitem(std::vector<ref<menuitem>> value);

  ref<window> parentwindow() const { return attachedto; }

  // Called by the window that shows this menu; hands over the toolkit's menu bar.
  QMenuBar* attach(const ref<window>& target);

 private:
  std::vector<ref<menuitem>> children;
  ref<window> attachedto;
  QMenuBar* bar{nullptr};
};

}  // namespace runtime
