#pragma once

// The toolkit's side of the runtime's objects, for the runtime's own sources, the tests and
// the benchmarks. The program's classes never include this: the runtime headers they include
// name no toolkit type, and each object hands its toolkit parts out only through parts().

#include "runtime/menu.h"
#include "runtime/menuitem.h"
#include "runtime/qt/frame_window.h"
#include "runtime/window.h"
#include "runtime/windowobject.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace runtime {

class announcer;
class client_area;

// The control's widget. The control frees it; a window only shows it.
struct windowobject::native {
  QWidget* widget;
};

// The frame on the screen, the client area that shows the controls, and the notification a
// screen reader hears.
struct window::native {
  frame_window* frame;
  client_area* client;
  runtime::announcer* announcer;
};

// The menu bar, made when a window attaches the menu.
struct menu::native {
  QMenuBar* bar{nullptr};
};

// The action of a command, or of a drop-down together with its menu.
struct menuitem::native {
  QAction* command{nullptr};
  QMenu* dropdown{nullptr};
};

}  // namespace runtime
