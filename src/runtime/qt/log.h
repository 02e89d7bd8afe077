#pragma once

#include <QLoggingCategory>

// Every dispatched event and every property change, for tests that read the window from
// outside. Off unless QT_LOGGING_RULES switches on "karrow.runtime.debug".
Q_DECLARE_LOGGING_CATEGORY(lc_runtime)
