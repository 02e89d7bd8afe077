#include "runtime/qt/caption_bar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QWindow>

#include "runtime/qt/desktop_settings.h"
#include "runtime/qt/frame_window.h"
#include "runtime/qt/log.h"
#include "runtime/qt/minimize_or_close.h"
#include "runtime/qt/title_button.h"
#include "runtime/units.h"

namespace runtime {
namespace {

// GNOME's header bar, as GNOME's own programs draw it (GNOME Calculator 43, measured): its
// background focused and not, its text, and the shade along its bottom edge. Unfocused, the
// title and buttons fade to half. In high contrast only the shade is darker.
struct header_colours {
  QRgb active;
  QRgb inactive;
  QRgb ink;
  QRgb shade;
};
constexpr header_colours light_header{0xffebebeb, 0xfffafafa, 0xcc000000, 0x22000000};
constexpr header_colours dark_header{0xff303030, 0xff242424, 0xffffffff, 0x5c000000};
constexpr header_colours high_contrast_header{0xffebebeb, 0xfffafafa, 0xcc000000, 0xa6000000};
constexpr int header_margin = 6;
// GNOME's windows round their top corners, libadwaita's by 12 px; the window's border is 3 px.
constexpr int header_corner = 12;
constexpr int frame_border = 3;

const header_colours& colours_of(const caption_style& style) {
  if (style.is_high_contrast()) return high_contrast_header;
  return style.is_dark() ? dark_header : light_header;
}

// Tests wait for a look to be taken by its name.
const char* look_of(const caption_style& style) {
  if (!style.is_header_bar()) return "compact";
  if (style.is_high_contrast()) return "high-contrast";
  return style.is_dark() ? "dark" : "light";
}

}  // namespace

caption_bar::caption_bar(QWidget* frame, const caption_style& style)
    : frame{frame}, row{new QHBoxLayout(this)}, window_menu{new QMenu{this}} {
  set_style(style);
  // Where the compositor shows no window menu of its own, this one offers what the fixed
  // window allows.
  for (const caption_button kind : {caption_button::minimize, caption_button::close}) {
    window_menu->addAction(name_of(kind), frame, [frame, kind] { minimize_or_close(kind, frame); });
  }
  // The toolkit drops an activation that comes while one of the window's menus is open, as
  // where a click on the menu bar of a window in the background focuses it and opens the menu
  // at once: the caption looks again whenever the focus moves, a menu's included.
  connect(qApp, &QGuiApplication::focusWindowChanged, this,
          [this] { show_activation(shows_active()); });
}

void caption_bar::set_style(const caption_style& restyled) {
  style = restyled;
  for (title_button* button : buttons) delete button;
  buttons.clear();
  while (QLayoutItem* item = row->takeAt(0)) delete item;
  setFixedHeight(scale_pixels(style.height()));
  const int margin = scale_pixels(style.is_header_bar() ? header_margin : 1);
  row->setContentsMargins(margin, 0, margin, 0);
  row->setSpacing(scale_pixels(style.is_header_bar() ? header_margin : 0));
  add_buttons(row, style.at_start());
  row->addStretch();
  add_buttons(row, style.at_end());
  const bool active = shows_active();
  for (title_button* button : buttons) {
    button->set_ink(ink(active));
    button->show();
  }
  update();
  if (auto* shaped = dynamic_cast<frame_window*>(frame)) {
    shaped->set_corner_radius(style.is_header_bar() ? scale_pixels(header_corner) : 0);
  }
  // Laid out at once, so the places logged are the new ones by the time the look is.
  if (QLayout* whole = frame->layout()) whole->activate();
  log_set_line("caption", "style", look_of(style));
}

void caption_bar::add_buttons(QHBoxLayout* row, const std::vector<caption_button>& kinds) {
  for (const caption_button kind : kinds) {
    auto* button = new title_button(this, kind, style.is_header_bar());
    button->set_outlined(style.is_high_contrast());
    row->addWidget(button);
    buttons.push_back(button);
    connect(button, &QToolButton::clicked, frame, [this, kind] { minimize_or_close(kind, frame); });
  }
}

QColor caption_bar::background(bool active) const {
  if (style.is_header_bar()) {
    return QColor::fromRgba(active ? colours_of(style).active : colours_of(style).inactive);
  }
  return palette().color(active ? QPalette::Highlight : QPalette::Mid);
}

QColor caption_bar::ink(bool active) const {
  if (!style.is_header_bar()) {
    return palette().color(active ? QPalette::HighlightedText : QPalette::Text);
  }
  QColor colour = QColor::fromRgba(colours_of(style).ink);
  if (!active) colour.setAlphaF(colour.alphaF() / 2);
  return colour;
}

// The window's own menus and popups keep it looking focused, as GNOME's programs do, though
// the compositor hands them the keyboard.
bool caption_bar::shows_active() const {
  return frame->isActiveWindow() || QApplication::activePopupWidget() != nullptr;
}

// A right click on a title bar opens the window menu, as on the desktops: the compositor's
// where it has one, so it is the same menu as for Alt+Space, else the window's own.
void caption_bar::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  if (desktop_settings::instance()->shell_shows_window_menu() &&
      compositor_menu.show(frame->windowHandle(), mapTo(frame, event->pos()))) {
    return;
  }
  window_menu->popup(event->globalPos());
}

// Drawn in the active colours while the window has the focus, as a desktop's caption is. The
// window passes its activation on to its children as these two events; the toolkit repaints
// a child for them only where the palette's active and inactive colours differ.
bool caption_bar::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
    show_activation(event->type() == QEvent::WindowActivate ||
                    QApplication::activePopupWidget() != nullptr);
  }
  return QWidget::event(event);
}

void caption_bar::show_activation(bool active) {
  for (title_button* button : buttons) button->set_ink(ink(active));
  update();
}

void caption_bar::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter{this};
  const bool active = shows_active();
  if (style.is_header_bar()) {
    // Inside the window's thin border, its rounded corners less the border.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(top_rounded(QRectF(rect()), scale_pixels(header_corner - frame_border)),
                     background(active));
    painter.setRenderHint(QPainter::Antialiasing, false);
  } else {
    painter.fillRect(rect(), background(active));
  }
  if (style.is_header_bar()) {
    painter.fillRect(0, height() - scale_pixels(1), width(), scale_pixels(1),
                     QColor::fromRgba(colours_of(style).shade));
  } else {
    // The compact caption shows the window's icon, as the classic desktops' captions do: at
    // the end the language starts from.
    const int side = scale_pixels(16);
    const int margin = (height() - side) / 2;
    const QRect icon{margin + scale_pixels(2), margin, side, side};
    frame->windowIcon().paint(&painter, QStyle::visualRect(layoutDirection(), rect(), icon));
  }
  painter.setFont(style.title_font());
  painter.setPen(ink(active));
  painter.drawText(rect(), Qt::AlignCenter, frame->windowTitle());
}

// Its place in the window, logged for tests that look at it from outside.
void caption_bar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  log_place_line("caption", "place", this, window());
}

void caption_bar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !frame->windowHandle()) return;
  frame->windowHandle()->startSystemMove();
}

void caption_bar::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

}  // namespace runtime
