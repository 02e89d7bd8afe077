#include "runtime/qt/desktop_settings.h"

#include <cstdlib>

#include "runtime/qt/bus_call.h"

namespace runtime {
namespace {

bus::request portal_read(const char* key) {
  return {"org.freedesktop.portal.Desktop",          "/org/freedesktop/portal/desktop",
          "org.freedesktop.portal.Settings",         "Read",
          {"org.gnome.desktop.wm.preferences", key}, true};
}

std::optional<std::string> setting_in(DBusConnection* session, const bus::pending_call& sent,
                                      bus::clock::time_point deadline) {
  bus::message answer;
  if (bus::wait(session, sent, deadline, &answer) != bus::reply::answered) return {};
  return bus::string_in(answer.get());
}

}  // namespace

std::optional<desktop_settings> desktop_settings::read() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address == nullptr) return {};
  const bus::connection session = bus::open(address);
  if (!session) return {};
  const auto deadline = bus::clock::now() + patience;
  if (bus::call(session.get(), bus::hello, deadline) != bus::reply::answered) return {};
  // Both on their way at once: the portal asks its backend for each, one wait instead of two.
  const bus::pending_call layout_sent = bus::send(session.get(), portal_read("button-layout"));
  const bus::pending_call font_sent = bus::send(session.get(), portal_read("titlebar-font"));
  std::optional<std::string> layout = setting_in(session.get(), layout_sent, deadline);
  if (!layout) return {};
  desktop_settings settings;
  settings.button_layout = std::move(*layout);
  settings.titlebar_font = setting_in(session.get(), font_sent, deadline).value_or("");
  return settings;
}

}  // namespace runtime
