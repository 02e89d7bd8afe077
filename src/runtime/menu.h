#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/powerobject.h"
#include "runtime/ref.h"

namespace runtime {

class menuitem;
class window;

// A menu bar: its top-level items, realised when a window attaches it.
class menu : public powerobject {
 public:
  // The toolkit's parts (toolkit.h).
  struct native;

  menu();
  ~menu() override;

  std::string text;

  std::vector<ref<menuitem>> item() const { return children; }
  void setitem(std::vector<ref<menuitem>> value);

  ref<window> parentwindow() const { return attached_to; }

  const native& parts() const { return *toolkit; }
  // Called by the window that shows this menu: a new menu bar with every item realised.
  void attach(const ref<window>& target);
  // Called by the window when it no longer shows this menu; the bar stays the menu's.
  void detach();

 private:
  std::unique_ptr<native> toolkit;
  std::vector<ref<menuitem>> children;
  ref<window> attached_to;
};

}  // namespace runtime
