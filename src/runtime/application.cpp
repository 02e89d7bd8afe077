#include "runtime/application.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/dispatch.h"
#include "runtime/lifecycle.h"
#include "runtime/program.h"
#include "runtime/qt/accessibility_probe.h"
#include "runtime/qt/desktop_style.h"
#include "runtime/qt/font_preload.h"
#include "runtime/translation.h"
#include "runtime/window.h"

namespace runtime {
namespace {

bool display_available() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// What the toolkit says while it connects to the display, held back: when no display can be
// reached, Qt prints its advice to reinstall and aborts. One line and exit 1 say it better.
struct held_message {
  QtMsgType type;
  QByteArray category;
  QString text;
};
std::vector<held_message>& held_messages() {
  static std::vector<held_message> held;
  return held;
}
QtMessageHandler& standard_handler() {
  static QtMessageHandler handler = nullptr;
  return handler;
}

// Said as the toolkit would have said it: with its category where it had one.
void say(const held_message& each) {
  const char* category = each.category.isNull() ? nullptr : each.category.constData();
  const QMessageLogContext context{nullptr, 0, nullptr, category};
  qt_message_output(each.type, context, each.text);
}

// The first warning names the cause; the debug lines of a log the user turned on and the
// toolkit's generic advice do not.
QString cause_of_failure(const QString& fatal) {
  for (const held_message& each : held_messages()) {
    if (each.type == QtWarningMsg || each.type == QtCriticalMsg) return each.text;
  }
  return fatal.section('\n', 0, 0);
}

[[noreturn]] void fail_to_start(const QString& fatal) {
  qInstallMessageHandler(standard_handler());
  // Asked for, the toolkit's log is printed as it would have been.
  const bool logging = std::getenv("QT_DEBUG_PLUGINS") != nullptr ||
                       std::getenv("QT_LOGGING_RULES") != nullptr ||
                       std::getenv("QT_LOGGING_CONF") != nullptr;
  if (logging) std::for_each(held_messages().begin(), held_messages().end(), say);
  QString cause = cause_of_failure(fatal);
  cause.remove(QStringLiteral(" in \"\""));
  const bool unknown = cause.startsWith(QLatin1String("Could not find the Qt platform plugin"));
  const std::string what = unknown ? "unknown platform" : "cannot open the display";
  complain(what + " (" + cause.toStdString() + ")");
  std::_Exit(1);
}

bool compositor_gone(const QString& text) {
  return text.startsWith(QLatin1String("The Wayland connection broke"));
}

// Qt's Wayland client says the compositor is gone from each thread that notices, then exits:
// once is enough. A thread that comes second waits on the lock, so it cannot end the process
// before the first has said it.
void say_once_when_the_compositor_is_gone(QtMsgType type, const QMessageLogContext& context,
                                          const QString& text) {
  if (!compositor_gone(text)) {
    standard_handler()(type, context, text);
    return;
  }
  static std::mutex saying;
  const std::lock_guard<std::mutex> once{saying};
  standard_handler()(type, context, text);
  std::_Exit(1);
}

void hold_start_message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) fail_to_start(text);
  // A compositor that hangs up during the start: Qt ends the process right after saying so.
  if (compositor_gone(text)) say_once_when_the_compositor_is_gone(type, context, text);
  held_messages().push_back({type, context.category, text});
}

// The display was reached: what was held back is said as it would have been.
void release_start_messages() {
  qInstallMessageHandler(say_once_when_the_compositor_is_gone);
  for (const held_message& each : held_messages()) say(each);
  held_messages().clear();
}

// Qt cannot paint on a screen of 256 colours or fewer; it would crash at the first paint.
bool screen_supported() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen || screen->depth() >= 15) return true;
  const std::string depth = std::to_string(screen->depth());
  complain("the screen shows " + depth + "-bit colour, and " + program_name +
           " needs at least 15-bit colour");
  return false;
}

void close_and_release() {
  for (const ref<window>& each : open_windows()) {
    if (each && each->is_open()) each->close_window();
  }
  for (const ref<window>& each : open_windows()) {
    if (each) dispatch(*each, "destroy", [&] { destroy(each); });
  }
  open_windows().clear();
}

}  // namespace

bool application::run_event(std::string_view name) {
  if (name != "open") return powerobject::run_event(name);
  open(arguments);
  return true;
}

int start(const std::function<ref<application>()>& make, const std::string& commandline) {
  if (!display_available()) {
    complain("no display to show the window on (DISPLAY is not set)");
    return 1;
  }
  int argc = 1;
  std::string name{program_name};
  std::array<char*, 2> argv{name.data(), nullptr};
  // The game has no text to enter, so no input method is loaded unless the user asks for one.
  setenv("QT_IM_MODULE", "none", 0);
  // On Wayland the compositor or the window itself draws the title bar, never the toolkit;
  // asked whether it could draw one, the toolkit would bring up OpenGL, a driver the window
  // never uses.
  setenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1", 0);
  accessibility_probe accessibility;
  font_preload fonts;
  standard_handler() = qInstallMessageHandler(hold_start_message);
  QApplication toolkit{argc, argv.data()};
  fonts.finish();
  release_start_messages();
  accessibility.finish();
  if (!screen_supported()) return 1;
  load_translations();
  QApplication::setStyle(desktop_style::instance());
  // Docks and task switchers find the launcher and its icon by this id.
  QGuiApplication::setDesktopFileName(QStringLiteral(KARROW_APP_ID));

  ref<application> app;
  try {
    app = make();
  } catch (const std::exception& error) {
    report_error(error, "application", "create");
    return 1;
  }
  QCoreApplication::setApplicationName(QString::fromStdString(app->appname));
  app->arguments = commandline;
  dispatch(*app, "open");

  int code = 0;
  const auto& windows = open_windows();
  if (std::any_of(windows.begin(), windows.end(),
                  [](const auto& w) { return w && w->is_open(); })) {
    code = QApplication::exec();
  }
  close_and_release();
  dispatch(*app, "destroy", [&] { destroy(app); });
  return code;
}

}  // namespace runtime
