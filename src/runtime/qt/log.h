#pragma once

#include <QLoggingCategory>

// Every dispatched event and every property change, for tests that read the window from
// outside. Off unless QT_LOGGING_RULES switches on "<program name>.runtime.debug".
Q_DECLARE_LOGGING_CATEGORY(lc_runtime)
