#include "runtime/qt/log.h"

Q_LOGGING_CATEGORY(lc_runtime, KARROW_PROGRAM_NAME ".runtime", QtWarningMsg)

namespace runtime {

void log_event_line(const std::string& classname, std::string_view event) {
  qCDebug(lc_runtime).noquote() << "event" << QString::fromStdString(classname)
                                << QString::fromUtf8(event.data(), qsizetype(event.size()));
}

void log_set_line(const std::string& object, const char* property, const std::string& value) {
  qCDebug(lc_runtime).noquote() << "set" << QString::fromStdString(object) + '.' + property
                                << QString::fromStdString(value);
}

}  // namespace runtime
