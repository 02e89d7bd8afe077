#include "runtime/units.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace runtime {
namespace {

double dpiscale() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
}

}  // namespace

int unitstopixelsx(integer units) { return int(std::lround(units * 7.0 / 32.0 * dpiscale())); }

int unitstopixelsy(integer units) { return int(std::lround(units / 4.0 * dpiscale())); }

int scalepixels(int pixels) { return int(std::lround(pixels * dpiscale())); }

}  // namespace runtime
