#include "runtime/qt/accessibility_probe.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <memory>
#include <system_error>

#include "runtime/program.h"

namespace runtime {
namespace {

using clock = std::chrono::steady_clock;

struct connection_closer {
  void operator()(DBusConnection* bus) const {
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
  }
};
using connection = std::unique_ptr<DBusConnection, connection_closer>;

struct message_unref {
  void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using message = std::unique_ptr<DBusMessage, message_unref>;

enum class reply { answered, refused, silent };

struct request {
  const char* destination = nullptr;
  const char* path = nullptr;
  const char* interface = nullptr;
  const char* method = nullptr;
  const char* argument = nullptr;
};

bool yes(dbus_bool_t value) { return value != FALSE; }

const request hello{"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                    "Hello"};

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string{} : std::string{value};
}

// A private connection: the toolkit's own connections are its business.
connection open(const std::string& address) {
  DBusError error;
  dbus_error_init(&error);
  connection bus{dbus_connection_open_private(address.c_str(), &error)};
  dbus_error_free(&error);
  return bus;
}

struct pending_unref {
  void operator()(DBusPendingCall* pending) const { dbus_pending_call_unref(pending); }
};
using pending_call = std::unique_ptr<DBusPendingCall, pending_unref>;

int milliseconds_until(clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
  return static_cast<int>(left.count());
}

// Sends one call and waits for its reply no later than the deadline. The connection's
// handshake runs inside that wait, and libdbus's own blocking call waits on a handshake
// without a time limit, so the connection is driven here. Services are never started for the
// question: only the toolkit starts them.
reply call(DBusConnection* bus, const request& what, clock::time_point deadline,
           message* answer = nullptr) {
  const message question{
      dbus_message_new_method_call(what.destination, what.path, what.interface, what.method)};
  if (!question) return reply::refused;
  dbus_message_set_auto_start(question.get(), FALSE);
  if (what.argument != nullptr) {
    DBusMessageIter arguments;
    dbus_message_iter_init_append(question.get(), &arguments);
    if (!yes(dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &what.argument))) {
      return reply::refused;
    }
  }
  DBusPendingCall* sent = nullptr;
  if (!yes(dbus_connection_send_with_reply(bus, question.get(), &sent, DBUS_TIMEOUT_INFINITE)) ||
      sent == nullptr) {
    return reply::refused;
  }
  const pending_call pending{sent};
  while (!yes(dbus_pending_call_get_completed(pending.get()))) {
    const int left = milliseconds_until(deadline);
    if (left <= 0) return reply::silent;
    if (!yes(dbus_connection_read_write_dispatch(bus, left))) return reply::refused;
  }
  message got{dbus_pending_call_steal_reply(pending.get())};
  if (!got || dbus_message_get_type(got.get()) == DBUS_MESSAGE_TYPE_ERROR) return reply::refused;
  if (answer != nullptr) *answer = std::move(got);
  return reply::answered;
}

// The first value a reply carries, when it is of the type asked for.
template <class value>
bool first_in(DBusMessage* answer, int type, value* found) {
  DBusMessageIter values;
  if (!yes(dbus_message_iter_init(answer, &values))) return false;
  if (dbus_message_iter_get_arg_type(&values) != type) return false;
  dbus_message_iter_get_basic(&values, found);
  return true;
}

std::string string_in(DBusMessage* answer) {
  const char* text = nullptr;
  return first_in(answer, DBUS_TYPE_STRING, &text) ? std::string{text} : std::string{};
}

bool boolean_in(DBusMessage* answer) {
  dbus_bool_t value = FALSE;
  return first_in(answer, DBUS_TYPE_BOOLEAN, &value) && yes(value);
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
  const connection session = open(session_address);
  if (!session) return {};
  if (call(session.get(), hello, deadline) == reply::silent) {
    silent_part = "the session bus";
    return {};
  }
  message owned;
  const request launcher_running{"org.freedesktop.DBus", "/org/freedesktop/DBus",
                                 "org.freedesktop.DBus", "NameHasOwner", "org.a11y.Bus"};
  const reply running = call(session.get(), launcher_running, deadline, &owned);
  if (running == reply::silent) silent_part = "the session bus";
  // A launcher not yet running is started by the toolkit's own call, which does not wait.
  if (running != reply::answered || !boolean_in(owned.get())) return {};
  message given;
  const request bus_address{"org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"};
  const reply launcher = call(session.get(), bus_address, deadline, &given);
  if (launcher == reply::silent) silent_part = "the accessibility bus launcher";
  if (launcher != reply::answered) return {};
  return string_in(given.get());
}

// The bus the environment names, else the launcher's; then the registry on it.
void accessibility_probe::ask() {
  const std::string address = accessibility_address.empty() ? find_bus() : accessibility_address;
  if (address.empty()) return;
  const connection bus = open(address);
  if (!bus) return;
  if (call(bus.get(), hello, deadline) == reply::silent) {
    silent_part = "the accessibility bus";
    return;
  }
  const request registry{"org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                         "org.a11y.atspi.Registry", "GetRegisteredEvents"};
  if (call(bus.get(), registry, deadline) == reply::silent) {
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
