#pragma once

#include <QColor>

namespace runtime {

// The platform's colour number: red + 256 * green + 65536 * blue.
QColor to_color(long color);

}  // namespace runtime
