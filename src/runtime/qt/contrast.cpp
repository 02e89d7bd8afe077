#include "runtime/qt/contrast.h"

#include <algorithm>

namespace runtime {
namespace {

// WCAG asks this much for text.
constexpr double readable = 4.5;

// x to the power 2.4 for the x the sRGB curve takes it of (0.09 to 1): x squared times the
// fifth root of x squared, the root by Newton's method from above, as exact as std::pow there.
// Written out because std::pow is what would bring libm's code and tables in at start, and the
// start-up bench shows them in the private memory (USS) as well as in the resident size.
double power_2_4(double x) {
  const double square = x * x;
  double root = 1.0;
  for (int step = 0; step < 100; ++step) {
    const double fourth = root * root * root * root;
    const double next = (4.0 * root + square / fourth) / 5.0;
    if (next >= root) break;
    root = next;
  }
  return square * root;
}

double ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// A style draws a button's face as a gradient round its base colour, lighter and darker: the
// text must stand out from all of it.
struct gradient {
  explicit gradient(const QColor& face)
      : base{luminance(face)},
        dark{luminance(face.darker(130))},
        light{luminance(face.lighter(140))} {}

  double least_contrast(const QColor& text) const {
    const double ink = luminance(text);
    return std::min({ratio(ink, base), ratio(ink, dark), ratio(ink, light)});
  }

  double base;
  double dark;
  double light;
};

QColor mix(const QColor& from, const QColor& to, double share) {
  return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                          float(from.greenF() + (to.greenF() - from.greenF()) * share),
                          float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

}  // namespace

double luminance(const QColor& colour) {
  const auto channel = [](double value) {
    return value <= 0.03928 ? value / 12.92 : power_2_4((value + 0.055) / 1.055);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

double contrast_ratio(const QColor& a, const QColor& b) {
  return ratio(luminance(a), luminance(b));
}

QColor readable_fade(const QColor& text, const QColor& face) {
  const gradient behind{face};
  // Half way to the face at most, then back towards the text in twentieths.
  for (int twentieths = 10; twentieths > 0; --twentieths) {
    const QColor faded = mix(text, face, twentieths / 20.0);
    if (behind.least_contrast(faded) >= readable) return faded;
  }
  return text;
}

}  // namespace runtime
