#include "runtime/qt/contrast.h"

#include <algorithm>
#include <cmath>

namespace runtime {
namespace {

// WCAG asks this much for text, and this much for what shows a control's state.
constexpr double readable = 4.5;
constexpr double visible = 3.0;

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

// The shades of a colour, from itself towards black or white in twentieths.
constexpr int shades = 20;
QColor shade(const QColor& colour, bool darker, int step) {
  // As the screen shows it, in whole steps of each channel.
  return QColor{
      mix(colour, darker ? QColor{Qt::black} : QColor{Qt::white}, double(step) / shades).rgb()};
}

}  // namespace

double luminance(const QColor& colour) {
  const auto channel = [](double value) {
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

QColor mix(const QColor& from, const QColor& to, double share) {
  return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                          float(from.greenF() + (to.greenF() - from.greenF()) * share),
                          float(from.blueF() + (to.blueF() - from.blueF()) * share));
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

QColor readable_highlight(const QColor& highlight, const QColor& text) {
  const bool darker = luminance(text) > luminance(highlight);
  for (int step = 0; step < shades; ++step) {
    const QColor shaded = shade(highlight, darker, step);
    if (contrast_ratio(text, shaded) >= readable) return shaded;
  }
  return shade(highlight, darker, shades);
}

QColor ring_colour(const QColor& accent, const QColor& face, const QColor& around) {
  // A style shades a button's face a little round its colour.
  const auto least = [&](const QColor& ring) {
    return std::min({contrast_ratio(ring, face), contrast_ratio(ring, face.darker(110)),
                     contrast_ratio(ring, face.lighter(160)), contrast_ratio(ring, around)});
  };
  QColor best = accent;
  for (int step = 0; step <= shades; ++step) {
    for (const bool darker : {true, false}) {
      const QColor shaded = shade(accent, darker, step);
      if (least(shaded) >= visible) return shaded;
      if (least(shaded) > least(best)) best = shaded;
    }
  }
  return best;
}

}  // namespace runtime
