#pragma once

#include <QMetaObject>
#include <cstdint>

struct wl_display;
struct wl_event_queue;
struct wl_pointer;
struct wl_seat;

namespace runtime {

// The serial the Wayland compositor gave the pointer's last button press, which it asks of a
// request made for a click, such as its window menu. Qt 6.4 hands out only the last input
// event's, the release's once press and release came in one read, and GNOME Shell then shows
// no menu. Watched on a pointer of the program's own, on an event queue of its own.
class press_serial {
 public:
  // The seat must have a pointer: a request for one of a seat that never had one is an error
  // that ends the connection.
  press_serial(wl_display* display, wl_seat* seat);
  ~press_serial();
  press_serial(const press_serial&) = delete;
  press_serial& operator=(const press_serial&) = delete;

  // The last press's serial, 0 before the first.
  uint32_t last();

 private:
  void take_pending();

  wl_display* display;
  wl_event_queue* queue;
  wl_pointer* pointer{nullptr};
  uint32_t serial{0};
  QMetaObject::Connection drain;
};

}  // namespace runtime
