#include "runtime/qt/log.h"

Q_LOGGING_CATEGORY(lc_runtime, "karrow.runtime", QtWarningMsg)
