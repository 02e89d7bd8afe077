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

std::optional<std::string> read_setting(DBusConnection* session, const char* key,
                                        bus::clock::time_point deadline) {
  bus::message answer;
  if (bus::call(session, portal_read(key), deadline, &answer) != bus::reply::answered) return {};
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
  std::optional<std::string> layout = read_setting(session.get(), "button-layout", deadline);
  if (!layout) return {};
  desktop_settings settings;
  settings.button_layout = std::move(*layout);
  settings.titlebar_font = read_setting(session.get(), "titlebar-font", deadline).value_or("");
  return settings;
}

}  // namespace runtime
