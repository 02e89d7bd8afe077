#include "runtime/qt/title_button.h"

#include <QPainter>

#include "runtime/qt/log.h"
#include "runtime/units.h"

namespace runtime {
namespace {

// GNOME's window buttons are 24 px circles; the compact caption's fill its height.
constexpr int round_side = 24;
constexpr int glyph_side = 8;

}  // namespace

title_button::title_button(QWidget* caption, caption_button kind, bool round)
    : QToolButton{caption}, kind{kind}, round{round} {
  const QString name = name_of(kind);
  // Off the tab chain: Tab keeps moving through the board only.
  setFocusPolicy(Qt::NoFocus);
  setAccessibleName(name);
  // GNOME's header bar buttons show no tooltip; the compact caption's are as small as a
  // classic desktop's, which name them.
  if (!round) setToolTip(name);
  const int side = round ? scale_pixels(round_side) : caption->height() - scale_pixels(2);
  setFixedSize(side, side);
}

void title_button::set_ink(const QColor& colour) {
  ink = colour;
  update();
}

void title_button::set_outlined(bool value) {
  outlined = value;
  update();
}

// Under the pointer and pressed the fill darkens, as the desktop's buttons do.
void title_button::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter{this};
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = ink;
  if (isDown()) {
    fill.setAlphaF(0.3F * ink.alphaF());
  } else if (underMouse()) {
    fill.setAlphaF(0.15F * ink.alphaF());
  } else {
    fill.setAlphaF(round ? 0.1F * ink.alphaF() : 0.0F);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  if (round) {
    painter.drawEllipse(rect());
  } else {
    painter.drawRect(rect());
  }
  if (round && outlined) paint_outline(painter);
  paint_glyph(painter);
}

void title_button::moveEvent(QMoveEvent* event) {
  QToolButton::moveEvent(event);
  log_place();
}

void title_button::resizeEvent(QResizeEvent* event) {
  QToolButton::resizeEvent(event);
  log_place();
}

// "caption_close", "caption_minimize".
void title_button::log_place() const {
  const char* which = kind == caption_button::close ? "caption_close" : "caption_minimize";
  log_place_line(which, "place", this, window());
}

// A pixel wide along the inside of its round edge.
void title_button::paint_outline(QPainter& painter) const {
  QColor line = ink;
  line.setAlphaF(0.5F * ink.alphaF());
  const double width = scale_pixels(1);
  painter.setPen(QPen{line, width});
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2));
}

void title_button::paint_glyph(QPainter& painter) const {
  const double half = scale_pixels(glyph_side) / 2.0;
  const QPointF centre = QRectF(rect()).center();
  QPen pen{ink, double(scale_pixels(1)) * 1.5};
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  if (kind == caption_button::close) {
    painter.drawLine(centre + QPointF{-half, -half}, centre + QPointF{half, half});
    painter.drawLine(centre + QPointF{-half, half}, centre + QPointF{half, -half});
    return;
  }
  painter.drawLine(centre + QPointF{-half, half}, centre + QPointF{half, half});
}

}  // namespace runtime
