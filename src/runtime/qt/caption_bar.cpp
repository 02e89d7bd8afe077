#include "runtime/qt/caption_bar.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

#include "runtime/translation.h"
#include "runtime/units.h"

namespace runtime {
namespace {

QToolButton* caption_button(QWidget* parent, QStyle::StandardPixmap picture, const char* english,
                            int side) {
  const QString name = QString::fromStdString(translated(english));
  auto* button = new QToolButton(parent);
  button->setIcon(parent->style()->standardIcon(picture));
  button->setAutoRaise(true);
  // Off the tab chain: Tab keeps moving through the board only.
  button->setFocusPolicy(Qt::NoFocus);
  button->setAccessibleName(name);
  button->setToolTip(name);
  button->setFixedSize(side, side);
  return button;
}

}  // namespace

caption_bar::caption_bar(QWidget* frame, int height) : frame{frame}, window_menu{new QMenu{this}} {
  setFixedHeight(height);
  const int side = height - scale_pixels(2);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, scale_pixels(1), 0);
  row->setSpacing(0);
  row->addStretch();
  QToolButton* minimize =
      caption_button(this, QStyle::SP_TitleBarMinButton, translatable("Minimize"), side);
  QToolButton* close =
      caption_button(this, QStyle::SP_TitleBarCloseButton, translatable("Close"), side);
  row->addWidget(minimize);
  row->addWidget(close);
  connect(minimize, &QToolButton::clicked, frame, &QWidget::showMinimized);
  connect(close, &QToolButton::clicked, frame, &QWidget::close);
  // Qt 6.4 cannot ask the compositor for its own window menu, so this one offers what the
  // fixed window allows.
  window_menu->addAction(minimize->accessibleName(), frame, &QWidget::showMinimized);
  window_menu->addAction(close->accessibleName(), frame, &QWidget::close);
}

// A right click on a title bar opens the window menu, as on the desktops.
void caption_bar::contextMenuEvent(QContextMenuEvent* event) {
  window_menu->popup(event->globalPos());
  event->accept();
}

// Drawn in the highlight colour while the window has the focus, as a desktop's caption is. The
// window passes its activation on to its children as these two events; the toolkit repaints
// a child for them only where the palette's active and inactive colours differ.
bool caption_bar::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
    update();
  }
  return QWidget::event(event);
}

void caption_bar::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter{this};
  const bool active = frame->isActiveWindow();
  painter.fillRect(rect(), palette().color(active ? QPalette::Highlight : QPalette::Mid));
  const int side = scale_pixels(16);
  const int margin = (height() - side) / 2;
  frame->windowIcon().paint(&painter, QRect(margin + scale_pixels(2), margin, side, side));
  QFont font = painter.font();
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(palette().color(active ? QPalette::HighlightedText : QPalette::Text));
  painter.drawText(rect(), Qt::AlignCenter, frame->windowTitle());
}

void caption_bar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !frame->windowHandle()) return;
  frame->windowHandle()->startSystemMove();
}

void caption_bar::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

}  // namespace runtime
