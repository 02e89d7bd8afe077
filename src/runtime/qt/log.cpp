#include "runtime/qt/log.h"

Q_LOGGING_CATEGORY(lc_runtime, KARROW_PROGRAM_NAME ".runtime", QtWarningMsg)
