#include "runtime/qt/accessibility_probe.h"

#include <cstdlib>
#include <system_error>

#include "runtime/program.h"
#include "runtime/qt/bus_call.h"

namespace runtime {
namespace {

using bus::call;
using bus::clock;
using bus::connection;
using bus::message;
using bus::reply;
using bus::request;

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string{} : std::string{value};
}

}  // namespace

accessibility_probe::accessibility_probe()
    : session_address{environment("DBUS_SESSION_BUS_ADDRESS")},
      accessibility_address{environment("AT_SPI_BUS_ADDRESS")},
      deadline{clock::now() + patience} {
  if (session_address.empty() && accessibility_address.empty()) return;
  try {
    asker = std::thread{[this] { ask(); }};
  } catch (const std::system_error&) {
    // No thread to spare: the stack is asked here, still within the deadline.
    ask();
  }
}

accessibility_probe::~accessibility_probe() {
  if (asker.joinable()) asker.join();
}

// The toolkit finds the accessibility bus through the session bus's launcher: its address, or
// empty where there is none to ask or a part did not answer.
std::string accessibility_probe::find_bus() {
  const connection session = bus::open(session_address);
  if (!session) return {};
  if (call(session.get(), bus::hello, deadline) == reply::silent) {
    silent_part = "the session bus";
    return {};
  }
  message owned;
  const request launcher_running{"org.freedesktop.DBus",
                                 "/org/freedesktop/DBus",
                                 "org.freedesktop.DBus",
                                 "NameHasOwner",
                                 {"org.a11y.Bus"}};
  const reply running = call(session.get(), launcher_running, deadline, &owned);
  if (running == reply::silent) silent_part = "the session bus";
  // A launcher not yet running is started by the toolkit's own call, which does not wait.
  if (running != reply::answered || !bus::boolean_in(owned.get())) return {};
  message given;
  const request bus_address{"org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"};
  const reply launcher = call(session.get(), bus_address, deadline, &given);
  if (launcher == reply::silent) silent_part = "the accessibility bus launcher";
  if (launcher != reply::answered) return {};
  return bus::string_in(given.get());
}

// The bus the environment names, else the launcher's; then the registry on it.
void accessibility_probe::ask() {
  const std::string address = accessibility_address.empty() ? find_bus() : accessibility_address;
  if (address.empty()) return;
  const connection accessibility = bus::open(address);
  if (!accessibility) return;
  if (call(accessibility.get(), bus::hello, deadline) == reply::silent) {
    silent_part = "the accessibility bus";
    return;
  }
  const request registry{"org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                         "org.a11y.atspi.Registry", "GetRegisteredEvents"};
  if (call(accessibility.get(), registry, deadline) == reply::silent) {
    silent_part = "the accessibility registry";
  }
}

void accessibility_probe::finish() {
  if (asker.joinable()) asker.join();
  if (silent_part == nullptr) {
    // Qt joins the accessibility bus only if a screen reader runs when it starts. On a
    // desktop session one may be started later, so it joins always; the user's own setting
    // stands.
    if (!session_address.empty()) setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 0);
    return;
  }
  // An address no transport serves: the toolkit's connection fails at once, where the real
  // one would wait on the silent part for good.
  setenv("AT_SPI_BUS_ADDRESS", "disabled:", 1);
  complain(std::string{silent_part} +
           " does not answer; screen readers will not find the game until it is started again");
}

}  // namespace runtime
