#pragma once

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

  // Watches the presses on the toolkit's pointer where it has one only now, as where the seat's
  // capabilities came late, or made its pointer anew. Called when the pointer enters the
  // caption, before any press on it.
  void watch_presses();

 private:
  std::unique_ptr<press_serial> presses;
  // The toolkit's pointer the presses are watched beside.
  void* toolkit_pointer{nullptr};
};

}  // namespace runtime
