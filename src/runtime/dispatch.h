#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

#include "runtime/powerobject.h"
#include "runtime/runtimeerror.h"

namespace runtime {

// Reports a run-time error that stopped an event: on standard error and in a message box.
void report_error(const std::exception& error, const std::string& classname,
                  std::string_view event);
// Logs the event when the runtime's log is on; the class is named only then.
void log_event(const std::type_info& type, std::string_view event);

// The one way the toolkit calls into program code. A run-time error stops only the event that
// raised it; it is reported and the program goes on. Returns whether the event ran to its end.
template <class script>
bool dispatch(powerobject& target, std::string_view event, script&& run) {
  // Taken first, since the event may destroy the target; named only when logged or reported.
  const std::type_info& type = typeid(target);
  log_event(type, event);
  try {
    run();
    return true;
  } catch (const std::exception& error) {
    report_error(error, powerobject::name_of(type), event);
    return false;
  }
}

inline bool dispatch(powerobject& target, std::string_view event) {
  return dispatch(target, event, [&] { target.triggerevent(event); });
}

}  // namespace runtime
