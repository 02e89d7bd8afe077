#include "runtime/units.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace runtime {
namespace {

double dpi_scale() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
}

}  // namespace

int units_to_pixels_x(integer units) { return int(std::lround(units * 7.0 / 32.0 * dpi_scale())); }

int units_to_pixels_y(integer units) { return int(std::lround(units / 4.0 * dpi_scale())); }

int scale_pixels(int pixels) { return int(std::lround(pixels * dpi_scale())); }

}  // namespace runtime
