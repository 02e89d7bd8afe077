#include "runtime/qt/press_serial.h"

#include <wayland-client.h>

#include <QAbstractEventDispatcher>
#include <QObject>

namespace runtime {
namespace {

// libwayland calls every member of a listener unchecked; only the button matters here.
template <typename... Args>
void nothing(void* /*data*/, wl_pointer* /*pointer*/, Args... /*args*/) {}

void on_button(void* data, wl_pointer* /*pointer*/, uint32_t serial, uint32_t /*time*/,
               uint32_t /*button*/, uint32_t state) {
  if (state == WL_POINTER_BUTTON_STATE_PRESSED) *static_cast<uint32_t*>(data) = serial;
}

const wl_pointer_listener listener{
    .enter = nothing,
    .leave = nothing,
    .motion = nothing,
    .button = on_button,
    .axis = nothing,
    .frame = nothing,
    .axis_source = nothing,
    .axis_stop = nothing,
    .axis_discrete = nothing,
    .axis_value120 = nothing,
};

}  // namespace

press_serial::press_serial(wl_display* display, wl_seat* seat)
    : display{display}, queue{wl_display_create_queue(display)} {
  if (queue == nullptr) return;
  // Made through a wrapper, the pointer is on this queue from its first event on.
  void* wrapper = wl_proxy_create_wrapper(seat);
  if (wrapper == nullptr) return;
  wl_proxy_set_queue(static_cast<wl_proxy*>(wrapper), queue);
  pointer = wl_seat_get_pointer(static_cast<wl_seat*>(wrapper));
  wl_proxy_wrapper_destroy(wrapper);
  if (pointer == nullptr) return;
  wl_pointer_add_listener(pointer, &listener, &serial);
  // Taken whenever the program is about to wait, so the pointer's motion never piles up.
  drain = QObject::connect(QAbstractEventDispatcher::instance(),
                           &QAbstractEventDispatcher::aboutToBlock, [this] { take_pending(); });
}

press_serial::~press_serial() {
  QObject::disconnect(drain);
  if (pointer != nullptr) {
    if (wl_pointer_get_version(pointer) >= WL_POINTER_RELEASE_SINCE_VERSION) {
      wl_pointer_release(pointer);
    } else {
      wl_pointer_destroy(pointer);
    }
  }
  if (queue != nullptr) wl_event_queue_destroy(queue);
}

uint32_t press_serial::last() {
  take_pending();
  return serial;
}

void press_serial::take_pending() {
  if (queue != nullptr) wl_display_dispatch_queue_pending(display, queue);
}

}  // namespace runtime
