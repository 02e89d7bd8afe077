#pragma once

#include <QMetaObject>
#include <QPoint>
#include <memory>

class QWindow;

namespace runtime {

class press_serial;

// The Wayland compositor's own window menu, asked for by a click on the window's own title bar:
// GNOME Shell then shows the menu it shows for Alt+Space.
class compositor_window_menu {
 public:
  // Watches the pointer's presses from now on, where the program is on Wayland with a pointer.
  compositor_window_menu();
  ~compositor_window_menu();
  compositor_window_menu(const compositor_window_menu&) = delete;
  compositor_window_menu& operator=(const compositor_window_menu&) = delete;

  // Asks for the menu of the window at a point in it, with the seat and the serial of the
  // press that asked. False where the program is not on Wayland, the toolkit hands out no
  // handles or no press has come.
  bool show(QWindow* window, const QPoint& at);

 private:
  // Watches the presses beside the toolkit's pointer, whenever it has a new one.
  void watch_presses();

  std::unique_ptr<press_serial> presses;
  // The toolkit's pointer the presses are watched beside.
  void* toolkit_pointer{nullptr};
  QMetaObject::Connection follow;
};

}  // namespace runtime
