#include "runtime/units.h"

#include <QGuiApplication>
#include <QScreen>

namespace runtime {
namespace {

// Half away from zero, as std::lround, written out for the same reason as the contrast's power:
// libm's pages at start show in the private memory.
int nearest(double value) {
  const auto whole = static_cast<int>(value);
  const double rest = value - whole;
  if (rest >= 0.5) return whole + 1;
  if (rest <= -0.5) return whole - 1;
  return whole;
}

double dpi_scale() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
}

}  // namespace

int units_to_pixels_x(integer units) { return nearest(units * 7.0 / 32.0 * dpi_scale()); }

int units_to_pixels_y(integer units) { return nearest(units / 4.0 * dpi_scale()); }

int scale_pixels(int pixels) { return nearest(pixels * dpi_scale()); }

}  // namespace runtime
