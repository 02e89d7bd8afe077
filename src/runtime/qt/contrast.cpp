#include "runtime/qt/contrast.h"

#include <algorithm>
#include <cmath>

namespace runtime {
namespace {

// WCAG asks this much for text, this much for text that must read at a glance, and this much
// for what shows a control and its state.
constexpr double readable = 4.5;
constexpr double enhanced = 7.0;
constexpr double visible = 3.0;

double ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// A style shades a button's face a little round its colour, lighter and darker (in percent):
// what is drawn on it or round it must stand out from all of it.
struct face_shades {
  explicit face_shades(const QColor& face, int darker = 110)
      : base{luminance(face)},
        dark{luminance(face.darker(darker))},
        light{luminance(face.lighter(160))} {}

  double least_contrast(const QColor& colour) const {
    const double ink = luminance(colour);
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
  // Fusion's gradient is at most 5% darker than the face where the text lies, in its middle.
  const face_shades behind{face, 105};
  // Half way to the face at most, then back towards the text in twentieths.
  for (int twentieths = 10; twentieths > 0; --twentieths) {
    const QColor faded = mix(text, face, twentieths / 20.0);
    if (behind.least_contrast(faded) >= enhanced) return faded;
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
  const face_shades inside{face};
  const auto least = [&](const QColor& ring) {
    return std::min(inside.least_contrast(ring), contrast_ratio(ring, around));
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

QColor edge_colour(const QColor& face, const QColor& around, const QColor& text) {
  const face_shades drawn{face};
  if (drawn.least_contrast(around) >= visible) return {};
  for (int step = 1; step <= shades; ++step) {
    // As the screen shows it, in whole steps of each channel.
    const QColor edge{mix(around, text, double(step) / shades).rgb()};
    if (std::min(drawn.least_contrast(edge), contrast_ratio(edge, around)) >= visible) return edge;
  }
  return text;
}

}  // namespace runtime
