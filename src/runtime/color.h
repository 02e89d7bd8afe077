#pragma once

#include <QColor>

namespace runtime {

// The platform's colour number: red + 256 * green + 65536 * blue.
QColor tocolor(long color);

}  // namespace runtime
