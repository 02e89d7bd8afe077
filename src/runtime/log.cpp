#include "runtime/log.h"

Q_LOGGING_CATEGORY(lcruntime, "karrow.runtime", QtWarningMsg)
