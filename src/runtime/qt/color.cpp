#include "runtime/qt/color.h"

namespace runtime {

QColor to_color(long color) {
  return QColor{int(color & 0xff), int((color >> 8) & 0xff), int((color >> 16) & 0xff)};
}

}  // namespace runtime
