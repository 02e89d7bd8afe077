#include "runtime/qt/push_button.h"

#include <QKeyEvent>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace runtime {
namespace {

// WCAG asks this much for text.
constexpr double readable = 4.5;

// x to the power 2.4 for the x the sRGB curve takes it of (0.09 to 1): x squared times the
// fifth root of x squared, the root by Newton's method from above, as exact as std::pow there.
// Written out since std::pow would be all that brings libm's pages in at start.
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

double luminance(const QColor& colour) {
  const auto channel = [](double value) {
    return value <= 0.03928 ? value / 12.92 : power_2_4((value + 0.055) / 1.055);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

// WCAG's contrast ratio of two colours by their luminances, 1 to 21.
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// A style draws a button's face as a gradient round its base colour, lighter and darker: the
// text must stand out from all of it.
struct gradient {
  explicit gradient(const QColor& face)
      : base{luminance(face)},
        dark{luminance(face.darker(130))},
        light{luminance(face.lighter(140))} {}

  double least_contrast(const QColor& text) const {
    const double ink = luminance(text);
    return std::min({contrast(ink, base), contrast(ink, dark), contrast(ink, light)});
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

// Whether a step lies in the arrow key's direction; steps behind or level with the start do
// not count.
bool ahead(int key, const QPoint& step) {
  switch (key) {
    case Qt::Key_Left:
      return step.x() < 0;
    case Qt::Key_Right:
      return step.x() > 0;
    case Qt::Key_Up:
      return step.y() < 0;
    default:
      return step.y() > 0;
  }
}

// How far a step goes along the arrow key's direction, and how far it strays across it.
int distance(int key, const QPoint& step) {
  const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
  const int along = std::abs(across ? step.x() : step.y());
  const int aside = std::abs(across ? step.y() : step.x());
  // Straying counts double, so the next button in the same row or column wins.
  return along + 2 * aside;
}

}  // namespace

push_button::push_button() { make_disabled_text_readable(); }

void push_button::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // The keypad's Enter carries the keypad modifier and plays as Return does.
  const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && held == Qt::NoModifier) {
    click();
    return;
  }
  if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down) {
    QPushButton::keyPressEvent(event);
    return;
  }
  if (QPushButton* next = neighbour(key)) next->setFocus(Qt::TabFocusReason);
}

void push_button::keyReleaseEvent(QKeyEvent* event) {
  paint_once([&] { QPushButton::keyReleaseEvent(event); });
}

void push_button::mouseReleaseEvent(QMouseEvent* event) {
  paint_once([&] { QPushButton::mouseReleaseEvent(event); });
}

template <class release>
void push_button::paint_once(release handle) {
  setUpdatesEnabled(false);
  handle();
  setUpdatesEnabled(true);
}

void push_button::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  // Placed in a window, the button takes the colours it passes down.
  if (event->type() == QEvent::PaletteChange) make_disabled_text_readable();
}

// A disabled button's text takes the enabled text colour, faded towards the face only as far
// as it stays readable; with a dark or a light palette alike.
void push_button::make_disabled_text_readable() {
  if (adjusting) return;
  const QPalette colours = palette();
  const QColor face = colours.color(QPalette::Disabled, QPalette::Button);
  const QColor text = colours.color(QPalette::Active, QPalette::ButtonText);
  const gradient behind{face};
  QColor faded = text;
  for (double share = 0.5; share > 0; share -= 0.05) {
    faded = mix(text, face, share);
    if (behind.least_contrast(faded) >= readable) break;
    faded = text;
  }
  if (colours.color(QPalette::Disabled, QPalette::ButtonText) == faded) return;
  // Only this one role is set, so every other follows the desktop.
  QPalette own = colours;
  own.setColor(QPalette::Disabled, QPalette::ButtonText, faded);
  adjusting = true;
  setPalette(own);
  adjusting = false;
}

QPushButton* push_button::neighbour(int key) const {
  QPushButton* best = nullptr;
  int nearest = std::numeric_limits<int>::max();
  const QPoint from = geometry().center();
  for (QPushButton* other :
       parentWidget()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
    if (other == this || !other->isEnabled() || !other->isVisible() ||
        other->focusPolicy() == Qt::NoFocus) {
      continue;
    }
    const QPoint step = other->geometry().center() - from;
    if (!ahead(key, step) || distance(key, step) >= nearest) continue;
    nearest = distance(key, step);
    best = other;
  }
  return best;
}

}  // namespace runtime
