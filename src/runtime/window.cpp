#include "runtime/window.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QResource>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "runtime/dispatch.h"
#include "runtime/menu.h"
#include "runtime/qt/accessible_chrome.h"
#include "runtime/qt/announcer.h"
#include "runtime/qt/caption_bar.h"
#include "runtime/qt/chrome_palette.h"
#include "runtime/qt/client_area.h"
#include "runtime/qt/color.h"
#include "runtime/qt/desktop_settings.h"
#include "runtime/qt/log.h"
#include "runtime/qt/push_button.h"
#include "runtime/qt/toolkit.h"
#include "runtime/qt/wayland_decorations.h"
#include "runtime/translation.h"
#include "runtime/units.h"
#include "runtime/windowobject.h"

namespace runtime {
namespace {

// The frame of the desktop the layouts were drawn for, in pixels at 96 dpi: a fixed border on
// every side, the caption and a one-line menu bar. What is left is the client area.
constexpr int frame_border = 3;
constexpr int caption_height = 19;
constexpr int menu_height = 19;

// On Wayland the compositor may leave the title bar to the program (weston and GNOME do), and
// the toolkit's own would offer a maximize that the fixed size cannot honour. Asked once: the
// compositor's offer does not change while the program runs.
bool draws_own_caption() {
  static const bool own = QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
                          !compositor_draws_title_bars();
  return own;
}

// The desktop's header bar where its settings say how one looks, else a compact caption.
caption_style own_caption_style() {
  const desktop_settings* settings = desktop_settings::instance();
  if (!settings->button_layout()) return caption_style::compact();
  return caption_style::header_bar(*settings->button_layout(), settings->titlebar_font(),
                                   settings->prefers_dark(), settings->high_contrast());
}

// ".\Karrow.ico" names the square pictures ":/icons/Karrow-<size>.rgba" carried in the
// program. Raw pixels, so the start needs no PNG decoder.
QIcon load_icon(const std::string& name) {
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
    // QImage reads the bytes in place, as unsigned char, the one type Qt takes them as.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    const QImage picture{reinterpret_cast<const uchar*>(pixels.constData()), size, size,
                         QImage::Format_RGBA8888};
    icon.addPixmap(QPixmap::fromImage(picture));
  }
  return icon;
}

}  // namespace

window::window() : toolkit{std::make_unique<native>()} {
  describe_chrome();
  toolkit->frame = new frame_window(*this, [this] { settle(); });
  toolkit->client = new client_area;
  toolkit->announcer = new announcer(toolkit->client);
  toolkit->client->set_notice(toolkit->announcer);
  toolkit->frame->setCentralWidget(toolkit->client);
  // Asked now, so the answer is on its way while the program makes its controls. The own
  // caption needs the title bar settings, so only there may the portal be started to answer.
  chrome_palette::follow(desktop_settings::instance(draws_own_caption()));
}

window::~window() {
  let_go();
  delete toolkit->frame;
}

// The controls and the menu are freed by their own destruction, which the window class's
// destroy event sees to. One still alive here is handed back unshown, never freed twice.
void window::let_go() {
  for (const ref<windowobject>& each : controls) {
    if (each) each->parts().widget->setParent(nullptr);
  }
  if (attached_menu) attached_menu->detach();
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
  const int client_width = units_to_pixels_x(where.width) - 2 * scale_pixels(frame_border);
  const int client_height = units_to_pixels_y(where.height) -
                            scale_pixels(2 * frame_border + caption_height + menu_height);
  toolkit->client->setFixedSize(std::max(client_width, 0), std::max(client_height, 0));
}

void window::changemenu(const ref<menu>& newmenu) {
  if (attached_menu) attached_menu->detach();
  attached_menu = newmenu;
  if (!newmenu) return;
  newmenu->attach(self_ref(this));
  toolkit->frame->setMenuBar(newmenu->parts().bar);
}

void window::setcontrol(std::vector<ref<windowobject>> value) {
  controls = std::move(value);
  std::vector<QWidget*> reading;
  for (const ref<windowobject>& each : controls) {
    each->parts().widget->setParent(toolkit->client);
    each->parts().widget->show();
    reading.push_back(each->parts().widget);
  }
  toolkit->client->set_reading_order(reading);
  // The first control in the list lies on top of the ones after it.
  std::for_each(controls.rbegin(), controls.rend(),
                [](const ref<windowobject>& each) { each->parts().widget->raise(); });
  const std::vector<ref<windowobject>> stops = tab_stops();
  for (std::size_t i = 1; i < stops.size(); ++i) {
    QWidget::setTabOrder(stops[i - 1]->parts().widget, stops[i]->parts().widget);
  }
}

std::vector<ref<windowobject>> window::tab_stops() const {
  std::vector<ref<windowobject>> stops;
  std::copy_if(controls.begin(), controls.end(), std::back_inserter(stops),
               [](const ref<windowobject>& each) { return each && each->taborder() > 0; });
  std::stable_sort(stops.begin(), stops.end(),
                   [](const auto& a, const auto& b) { return a->taborder() < b->taborder(); });
  return stops;
}

void window::show() {
  desktop_settings::instance()->wait_briefly();
  apply_frame();
  opened = true;
  // Before the window is mapped, when the window manager reads it.
  toolkit->frame->name_desktop_file(KARROW_APP_ID);
  toolkit->frame->show();
  log_places();
}

// Where the client area lies in the window and each control in the client area, in pixels, as
// laid out once shown: tests that click from outside take the places from here.
void window::log_places() const {
  // Worked out only for the log, which is off outside the tests.
  if (!lc_runtime().isDebugEnabled()) return;
  const QWidget* client = toolkit->client;
  log_place_line(classname(), "client", client, toolkit->frame);
  for (const ref<windowobject>& each : controls) {
    if (each) log_place_line(each->name, "place", each->parts().widget, client);
  }
}

void window::announce(const std::string& text) {
  toolkit->announcer->collect(text);
  toolkit->frame->settle_soon();
}

// The focus first: the control that has it already says what it says.
void window::settle() {
  place_focus();
  if (!is_open()) return;
  QWidget* focus = QApplication::focusWidget();
  QAccessibleInterface* focused = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
  toolkit->announcer->say_collected(focused ? focused->text(QAccessible::Name) : QString{});
}

// The focus never stays lost: on the first control in tab order that can take it, else on
// the resting control. A control that has it keeps it, also a disabled command button, which
// only the arrow keys give it to. While another window is active, the same goes for the
// control that gets the focus when this window is active again.
void window::place_focus() {
  if (!is_open()) return;
  const QWidget* resting = resting_focus ? resting_focus->parts().widget : nullptr;
  const QWidget* focus = toolkit->frame->isActiveWindow() ? QApplication::focusWidget() : nullptr;
  // Made active again, the window may not have its focus back yet (KWin's window menu closing
  // on Wayland): its own focus widget is where the toolkit gives it back.
  if (focus == nullptr) focus = toolkit->frame->focusWidget();
  const auto takes = [](const QWidget* widget) {
    return widget->isEnabled() && widget->isVisible() && widget->focusPolicy() != Qt::NoFocus;
  };
  const auto* button = dynamic_cast<const push_button*>(focus);
  const bool held =
      focus != nullptr && (takes(focus) || (button != nullptr && button->reachable()));
  if (held && focus != resting && focus->window() == toolkit->frame) return;
  const std::vector<ref<windowobject>> stops = tab_stops();
  const auto first = std::find_if(stops.begin(), stops.end(),
                                  [&](const auto& each) { return takes(each->parts().widget); });
  if (first != stops.end()) {
    (*first)->parts().widget->setFocus(Qt::OtherFocusReason);
  } else if (resting_focus && focus != resting) {
    resting_focus->parts().widget->setFocus(Qt::OtherFocusReason);
  }
}

void window::close_window() {
  if (closed) return;
  closed = true;
  dispatch(*this, "close");
}

bool window::run_event(std::string_view name) {
  if (name == "open") {
    open();
  } else if (name == "close") {
    close();
  } else {
    return powerobject::run_event(name);
  }
  return true;
}

void window::apply_frame() {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
  if (titlebar) flags |= Qt::WindowTitleHint;
  if (controlmenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (minbox) flags |= Qt::WindowMinimizeButtonHint;
  if (maxbox) flags |= Qt::WindowMaximizeButtonHint;
  // The hints above describe a frame the program draws itself there.
  const bool own_caption = draws_own_caption();
  if (own_caption) flags = Qt::Window | Qt::FramelessWindowHint;
  toolkit->frame->setWindowFlags(flags);
  // The frame draws its own shape, whose rounded corners show the desktop behind; set before
  // the window is made, when the toolkit picks a picture format with transparency.
  if (own_caption) toolkit->frame->setAttribute(Qt::WA_TranslucentBackground);
  if (own_caption && titlebar) add_caption();
  // Minimum and maximum size are the same, so no window manager can resize or maximize it.
  if (!resizable) toolkit->frame->layout()->setSizeConstraint(QLayout::SetFixedSize);
  toolkit->frame->setWindowTitle(QString::fromStdString(translated(title)));
  if (!icon.empty()) toolkit->frame->setWindowIcon(load_icon(icon));
  // Only the client area takes the window's colour; the menu bar keeps the system's.
  toolkit->client->set_background(to_color(backcolor));
}

// The program's own caption above the menu bar, and the border the desktop's frame would draw,
// so the window keeps the outer size its layout was drawn for.
void window::add_caption() {
  auto* top = new QWidget;
  auto* column = new QVBoxLayout(top);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* caption = new caption_bar(toolkit->frame, own_caption_style());
  // The desktop's settings followed while the program runs, and a late first answer taken.
  QObject::connect(desktop_settings::instance(), &desktop_settings::changed, caption,
                   [caption] { caption->set_style(own_caption_style()); });
  column->addWidget(caption);
  if (QWidget* bar = toolkit->frame->menuWidget()) {
    // The layout's own setter lets go of the bar without freeing it, as the window's would.
    toolkit->frame->layout()->setMenuBar(nullptr);
    column->addWidget(bar);
  }
  toolkit->frame->setMenuWidget(top);
  const int border = scale_pixels(frame_border);
  toolkit->frame->setContentsMargins(border, border, border, border);
}

void open_window(const ref<window>& target) {
  open_windows().push_back(target);
  dispatch(*target, "open");
  target->show();
}

std::vector<ref<window>>& open_windows() {
  static std::vector<ref<window>> windows;
  return windows;
}

}  // namespace runtime
