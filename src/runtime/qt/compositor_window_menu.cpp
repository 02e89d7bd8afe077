#include "runtime/qt/compositor_window_menu.h"

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QObject>
#include <QWindow>
#include <cstdint>

#include "runtime/qt/press_serial.h"

namespace runtime {
namespace {

// xdg_toplevel's request show_window_menu(seat, serial, x, y): Debian's Wayland headers carry no
// xdg-shell, so it is sent by number as the protocol's generated code would.
constexpr uint32_t show_window_menu = 4;

// The toolkit's Wayland handles, or null where the program is not on Wayland.
QPlatformNativeInterface* wayland_handles() {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return nullptr;
  return QGuiApplication::platformNativeInterface();
}

}  // namespace

compositor_window_menu::compositor_window_menu() {
  if (wayland_handles() == nullptr) return;
  watch_presses();
  // The seat's capabilities may come after the window is made, and the pointer's first entry
  // may come with its first press: looked for before the program waits, not when it enters.
  follow = QObject::connect(QAbstractEventDispatcher::instance(),
                            &QAbstractEventDispatcher::aboutToBlock, [this] { watch_presses(); });
}

void compositor_window_menu::watch_presses() {
  QPlatformNativeInterface* native = wayland_handles();
  if (native == nullptr) return;
  void* pointer = native->nativeResourceForIntegration("wl_pointer");
  if (pointer == toolkit_pointer) return;
  toolkit_pointer = pointer;
  presses.reset();
  auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
  auto* seat = static_cast<wl_seat*>(native->nativeResourceForIntegration("wl_seat"));
  if (pointer == nullptr || display == nullptr || seat == nullptr) return;
  presses = std::make_unique<press_serial>(display, seat);
}

compositor_window_menu::~compositor_window_menu() { QObject::disconnect(follow); }

bool compositor_window_menu::show(QWindow* window, const QPoint& at) {
  QPlatformNativeInterface* native = wayland_handles();
  if (window == nullptr || native == nullptr || !presses) return false;
  auto* toplevel = static_cast<wl_proxy*>(native->nativeResourceForWindow("xdg_toplevel", window));
  auto* seat = static_cast<wl_seat*>(native->nativeResourceForIntegration("wl_seat"));
  const uint32_t serial = presses->last();
  if (toplevel == nullptr || seat == nullptr || serial == 0) return false;
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): libwayland's requests are variadic.
  wl_proxy_marshal_flags(toplevel, show_window_menu, nullptr, wl_proxy_get_version(toplevel), 0,
                         seat, serial, int32_t(at.x()), int32_t(at.y()));
  return true;
}

}  // namespace runtime
