#include "runtime/qt/frame_window.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>

#include "runtime/qt/push_button.h"
#include "runtime/qt/x11_atoms.h"
#include "runtime/window.h"

namespace runtime {

frame_window::frame_window(runtime::window& owner, std::function<void()> settle)
    : owner{owner}, settle{std::move(settle)} {
  QCoreApplication::instance()->installNativeEventFilter(this);
  watch(this);
  // GNOME's and KDE's programs close on these; no menu item says so, the menus stay as they are.
  for (const QKeyCombination keys : {Qt::CTRL | Qt::Key_Q, Qt::CTRL | Qt::Key_W}) {
    connect(new QShortcut{QKeySequence{keys}, this}, &QShortcut::activated, this, &QWidget::close);
  }
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (!now && old && old->window() == this) settle_soon();
  });
}

void frame_window::name_desktop_file(std::string_view id) {
  // Other platforms may answer for X11 too (the offscreen one does), with no connection.
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return;
  // Both asked before either answer is awaited: one round trip to the server, not two.
  const xcb_intern_atom_cookie_t asked_property = ask_atom(connection, "_KDE_NET_WM_DESKTOP_FILE");
  const xcb_intern_atom_cookie_t asked_text = ask_atom(connection, "UTF8_STRING");
  const xcb_atom_t property = atom(connection, asked_property);
  const xcb_atom_t text = atom(connection, asked_text);
  if (property == XCB_ATOM_NONE || text == XCB_ATOM_NONE) return;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(winId()), property, text, 8,
                      uint32_t(id.size()), id.data());
}

const runtime::window* frame_window::owner_of(const QWidget* widget) {
  const auto* frame = dynamic_cast<const frame_window*>(widget->window());
  return frame != nullptr ? &frame->owner : nullptr;
}

void frame_window::settle_soon() {
  if (pending) return;
  pending = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        pending = false;
        settle();
      },
      Qt::QueuedConnection);
}

// The window's own widgets, now and as they are added: the rest of the program's events never
// pass here.
void frame_window::watch(QWidget* widget) {
  widget->installEventFilter(this);
  for (QWidget* inside : widget->findChildren<QWidget*>()) inside->installEventFilter(this);
}

// Controls that change their enabled state may take or give up the focus; a key pressed
// anywhere in the window makes the focus visible from then on.
bool frame_window::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == push_button::availability_change()) settle_soon();
  switch (event->type()) {
    case QEvent::ChildAdded: {
      const auto* joined = dynamic_cast<QChildEvent*>(event);
      if (auto* added = joined ? qobject_cast<QWidget*>(joined->child()) : nullptr) watch(added);
      break;
    }
    case QEvent::EnabledChange:
      settle_soon();
      break;
    case QEvent::KeyPress:
      setAttribute(Qt::WA_KeyboardFocusChange);
      break;
    case QEvent::Move:
      // A caption restyled while the window shows moves the client area.
      if (watched == centralWidget() && isVisible()) owner.log_places();
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

// Another X client may destroy the window (xdotool windowclose, a crashed window manager).
// The window is then gone for good, so it closes as if the user had closed it.
bool frame_window::nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) {
  if (type != "xcb_generic_event_t" || !testAttribute(Qt::WA_WState_Created)) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
  const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
  if (destroyed->window != winId()) return false;
  QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
  return false;
}

void frame_window::closeEvent(QCloseEvent* event) {
  owner.close_window();
  event->accept();
}

void frame_window::set_corner_radius(int pixels) {
  corner_radius = pixels;
  update();
}

// A window without the desktop's frame draws its own background and thin edge, in its own
// shape: the corners it rounds show what lies behind the window.
void frame_window::paintEvent(QPaintEvent* event) {
  QMainWindow::paintEvent(event);
  if (!(windowFlags() & Qt::FramelessWindowHint)) return;
  QPainter painter{this};
  painter.setPen(palette().color(QPalette::Dark));
  if (corner_radius == 0) {
    painter.fillRect(rect(), palette().window());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(palette().window());
  painter.drawPath(top_rounded(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), corner_radius));
}

QPainterPath top_rounded(const QRectF& area, double radius) {
  QPainterPath shape;
  if (radius <= 0) {
    shape.addRect(area);
    return shape;
  }
  const double diameter = 2 * radius;
  shape.moveTo(area.bottomLeft());
  shape.lineTo(area.left(), area.top() + radius);
  shape.arcTo(QRectF{area.topLeft(), QSizeF{diameter, diameter}}, 180, -90);
  shape.lineTo(area.right() - radius, area.top());
  shape.arcTo(QRectF{QPointF{area.right() - diameter, area.top()}, QSizeF{diameter, diameter}}, 90,
              -90);
  shape.lineTo(area.bottomRight());
  shape.closeSubpath();
  return shape;
}

}  // namespace runtime
