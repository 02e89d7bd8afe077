#include "runtime/window.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QResource>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "runtime/announcer.h"
#include "runtime/captionbar.h"
#include "runtime/clientarea.h"
#include "runtime/color.h"
#include "runtime/dispatch.h"
#include "runtime/menu.h"
#include "runtime/units.h"
#include "runtime/windowobject.h"

namespace runtime {
namespace {

// The frame of the desktop the layouts were drawn for, in pixels at 96 dpi: a fixed border on
// every side, the caption and a one-line menu bar. What is left is the client area.
constexpr int frameborder = 3;
constexpr int captionheight = 19;
constexpr int menuheight = 19;

// On Wayland the compositor may leave the title bar to the program (weston and GNOME always
// do), and the toolkit's own would offer a maximize that the fixed size cannot honour.
bool drawsowncaption() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

class framewindow : public QMainWindow, public QAbstractNativeEventFilter {
 public:
  framewindow(runtime::window& owner, std::function<void()> settle)
      : owner{owner}, settle{std::move(settle)} {
    QCoreApplication::instance()->installNativeEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
      if (!now && old && old->window() == this) settlesoon();
    });
  }

  // Once, after the event that asked for it and whatever it set off have finished.
  void settlesoon() {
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

  // Controls that change their enabled state may take or give up the focus; a key pressed
  // anywhere in the window makes the focus visible from then on.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this) return false;
    if (event->type() == QEvent::EnabledChange) settlesoon();
    if (event->type() == QEvent::KeyPress) setAttribute(Qt::WA_KeyboardFocusChange);
    return false;
  }

  // Another X client may destroy the window (xdotool windowclose, a crashed window manager).
  // The window is then gone for good, so it closes as if the user had closed it.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
    if (type != "xcb_generic_event_t" || !testAttribute(Qt::WA_WState_Created)) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (destroyed->window != winId()) return false;
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return false;
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    owner.closewindow();
    event->accept();
  }

  // A window without the desktop's frame draws its own thin edge.
  void paintEvent(QPaintEvent* event) override {
    QMainWindow::paintEvent(event);
    if (!(windowFlags() & Qt::FramelessWindowHint)) return;
    QPainter painter{this};
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  runtime::window& owner;
  std::function<void()> settle;
  bool pending{false};
};

// ".\Karrow.ico" names the square pictures ":/icons/Karrow-<size>.rgba" carried in the
// program. Raw pixels: a PNG decoder at start costs about half a megabyte.
QIcon loadicon(const std::string& name) {
  QString base = QString::fromStdString(name).section('\\', -1).section('/', -1);
  base = base.section('.', 0, 0);
  QIcon icon;
  const QDir pictures{QStringLiteral(":/icons")};
  // No name filter: it would compile a regular expression, which costs more than the icon.
  for (const QString& file : pictures.entryList()) {
    if (!file.startsWith(base + '-') || !file.endsWith(QLatin1String(".rgba"))) continue;
    const int size = file.section('-', -1).section('.', 0, 0).toInt();
    const QByteArray pixels = QResource{pictures.filePath(file)}.uncompressedData();
    if (size <= 0 || pixels.size() != qsizetype(size) * size * 4) continue;
    const QImage picture{reinterpret_cast<const uchar*>(pixels.constData()), size, size,
                         QImage::Format_RGBA8888};
    icon.addPixmap(QPixmap::fromImage(picture));
  }
  return icon;
}

}  // namespace

window::window()
    : mainwindow{new framewindow(*this, [this] { settle(); })},
      client{new clientarea},
      herald{new announcer(client)} {
  mainwindow->setCentralWidget(client);
}

window::~window() {
  for (const ref<windowobject>& each : controls) {
    if (each) runtime::destroy(each);
  }
  if (attachedmenu) runtime::destroy(attachedmenu);
  delete mainwindow;
}

// The position is kept but not forced on the screen: the window manager places the whole
// frame, title bar included, where the user can reach it. Forcing it places the client area
// instead, and the title bar lands off the screen.
void window::move(integer newx, integer newy) {
  where.x = newx;
  where.y = newy;
}

void window::resize(integer newwidth, integer newheight) {
  where.width = newwidth;
  where.height = newheight;
  const int clientwidth = unitstopixelsx(where.width) - 2 * scalepixels(frameborder);
  const int clientheight =
      unitstopixelsy(where.height) - scalepixels(2 * frameborder + captionheight + menuheight);
  client->setFixedSize(std::max(clientwidth, 0), std::max(clientheight, 0));
}

void window::changemenu(const ref<menu>& newmenu) {
  attachedmenu = newmenu;
  if (!newmenu) return;
  mainwindow->setMenuBar(newmenu->attach(selfref(this)));
}

void window::setcontrol(std::vector<ref<windowobject>> value) {
  controls = std::move(value);
  std::vector<QWidget*> reading;
  for (const ref<windowobject>& each : controls) {
    each->widget()->setParent(client);
    each->widget()->show();
    reading.push_back(each->widget());
  }
  reading.push_back(herald);
  client->setreadingorder(reading);
  // The first control in the list lies on top of the ones after it.
  for (auto each = controls.rbegin(); each != controls.rend(); ++each) (*each)->widget()->raise();
  const std::vector<ref<windowobject>> stops = tabstops();
  for (std::size_t i = 1; i < stops.size(); ++i) {
    QWidget::setTabOrder(stops[i - 1]->widget(), stops[i]->widget());
  }
}

std::vector<ref<windowobject>> window::tabstops() const {
  std::vector<ref<windowobject>> stops;
  std::copy_if(controls.begin(), controls.end(), std::back_inserter(stops),
               [](const ref<windowobject>& each) { return each && each->taborder() > 0; });
  std::stable_sort(stops.begin(), stops.end(),
                   [](const auto& a, const auto& b) { return a->taborder() < b->taborder(); });
  return stops;
}

void window::show() {
  applyframe();
  opened = true;
  mainwindow->show();
}

void window::announce(const std::string& text) {
  news.push_back(text);
  static_cast<framewindow*>(mainwindow)->settlesoon();
}

void window::settle() {
  placefocus();
  if (news.empty() || !isopen()) return;
  // The focus resting on a control already says what the control says.
  QWidget* focus = QApplication::focusWidget();
  QAccessibleInterface* focused = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
  const QString spoken = focused ? focused->text(QAccessible::Name) : QString{};
  QStringList told;
  for (const std::string& each : news) {
    const QString text = QString::fromStdString(each);
    if (!text.isEmpty() && text != spoken) told << text;
  }
  news.clear();
  if (!told.isEmpty()) herald->say(told.join(QStringLiteral(". ")));
}

// The focus never stays lost: on the first control in tab order that can take it, else on
// the resting control. A control that has it keeps it.
void window::placefocus() {
  if (!isopen() || !mainwindow->isActiveWindow()) return;
  const QWidget* resting = restingfocus ? restingfocus->widget() : nullptr;
  const QWidget* focus = QApplication::focusWidget();
  const auto takes = [](const QWidget* widget) {
    return widget->isEnabled() && widget->isVisible() && widget->focusPolicy() != Qt::NoFocus;
  };
  if (focus && focus != resting && focus->window() == mainwindow && takes(focus)) return;
  const std::vector<ref<windowobject>> stops = tabstops();
  const auto first = std::find_if(stops.begin(), stops.end(),
                                  [&](const auto& each) { return takes(each->widget()); });
  if (first != stops.end()) {
    (*first)->widget()->setFocus(Qt::OtherFocusReason);
  } else if (restingfocus && focus != resting) {
    restingfocus->widget()->setFocus(Qt::OtherFocusReason);
  }
}

void window::closewindow() {
  if (closed) return;
  closed = true;
  dispatch(*this, "close");
}

bool window::runevent(std::string_view name) {
  if (name == "open") {
    open();
  } else if (name == "close") {
    close();
  } else {
    return powerobject::runevent(name);
  }
  return true;
}

void window::applyframe() {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
  if (titlebar) flags |= Qt::WindowTitleHint;
  if (controlmenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (minbox) flags |= Qt::WindowMinimizeButtonHint;
  if (maxbox) flags |= Qt::WindowMaximizeButtonHint;
  // The hints above describe a frame the program draws itself there.
  const bool owncaption = drawsowncaption();
  if (owncaption) flags = Qt::Window | Qt::FramelessWindowHint;
  mainwindow->setWindowFlags(flags);
  if (owncaption && titlebar) addcaption();
  // Minimum and maximum size are the same, so no window manager can resize or maximize it.
  if (!resizable) mainwindow->layout()->setSizeConstraint(QLayout::SetFixedSize);
  mainwindow->setWindowTitle(QString::fromStdString(title));
  if (!icon.empty()) mainwindow->setWindowIcon(loadicon(icon));
  // Only the client area takes the window's colour; the menu bar keeps the system's.
  QPalette palette = client->palette();
  palette.setColor(QPalette::Window, tocolor(backcolor));
  client->setPalette(palette);
  client->setAutoFillBackground(true);
}

// The program's own caption above the menu bar, and the border the desktop's frame would draw,
// so the window keeps the outer size its layout was drawn for.
void window::addcaption() {
  auto* top = new QWidget;
  auto* column = new QVBoxLayout(top);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new captionbar(mainwindow, scalepixels(captionheight)));
  if (QWidget* bar = mainwindow->menuWidget()) {
    // The layout's own setter lets go of the bar without freeing it, as the window's would.
    mainwindow->layout()->setMenuBar(nullptr);
    column->addWidget(bar);
  }
  mainwindow->setMenuWidget(top);
  const int border = scalepixels(frameborder);
  mainwindow->setContentsMargins(border, border, border, border);
}

void openwindow(const ref<window>& target) {
  openwindows().push_back(target);
  dispatch(*target, "open");
  target->show();
}

std::vector<ref<window>>& openwindows() {
  static std::vector<ref<window>> windows;
  return windows;
}

}  // namespace runtime
