#include "runtime/qt/large_text.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "runtime/qt/accessibility_probe.h"
#include "runtime/qt/bus_call.h"
#include "runtime/qt/portal_patience.h"

namespace runtime {
namespace {

bool set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Where the toolkit will run on Wayland: asked for it, or given no X display to run on.
bool on_wayland() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && *platform != '\0') return std::strncmp(platform, "wayland", 7) == 0;
  return !set("DISPLAY") && set("WAYLAND_DISPLAY");
}

// 1 where the portal does not answer in time or knows no such setting.
double text_scaling_factor(const accessibility_probe& probe) {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address == nullptr || !probe.session_bus_connects(large_text_patience)) return 1;
  const bus::connection session = bus::open(address);
  if (!session) return 1;
  portal_patience::begin();
  const auto deadline = bus::clock::now() + portal_patience::left();
  if (bus::call(session.get(), bus::hello, deadline) != bus::reply::answered) return 1;
  const bus::request read{"org.freedesktop.portal.Desktop",
                          "/org/freedesktop/portal/desktop",
                          "org.freedesktop.portal.Settings",
                          "Read",
                          {"org.gnome.desktop.interface", "text-scaling-factor"}};
  bus::message answer;
  if (bus::call(session.get(), read, deadline, &answer) != bus::reply::answered) return 1;
  const double factor = bus::double_in(answer.get());
  // GNOME's own settings offer no less than half and no more than three times.
  return factor >= 0.5 && factor <= 3.0 ? factor : 1;
}

}  // namespace

void follow_large_text(const accessibility_probe& probe) {
  if (!on_wayland()) return;
  const double factor = text_scaling_factor(probe);
  if (std::abs(factor - 1) < 1e-3) return;
  // A scale the user set already is grown by the same factor.
  const char* asked = std::getenv("QT_SCALE_FACTOR");
  const double scale = (asked != nullptr && std::atof(asked) > 0 ? std::atof(asked) : 1) * factor;
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << scale;
  setenv("QT_SCALE_FACTOR", text.str().c_str(), 1);
}

}  // namespace runtime
