#include "runtime/application.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "runtime/dispatch.h"
#include "runtime/lifecycle.h"
#include "runtime/program.h"
#include "runtime/qt/accessibility_probe.h"
#include "runtime/qt/bounded_teardown.h"
#include "runtime/qt/desktop_style.h"
#include "runtime/qt/font_preload.h"
#include "runtime/qt/large_text.h"
#include "runtime/qt/start_messages.h"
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

// The toolkit's parts the game never uses are not loaded, unless the user asks for them.
void leave_out_unused_parts() {
  // The game has no text to enter, so no input method.
  setenv("QT_IM_MODULE", "none", 0);
  // On Wayland the compositor or the window itself draws the title bar, never the toolkit;
  // asked whether it could draw one, the toolkit would bring up OpenGL, a driver the window
  // never uses.
  setenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1", 0);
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

// Delivers events while a window is open; the exit code.
int run_while_a_window_is_open() {
  const auto& windows = open_windows();
  const bool open = std::any_of(windows.begin(), windows.end(),
                                [](const auto& each) { return each && each->is_open(); });
  return open ? QApplication::exec() : 0;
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
  leave_out_unused_parts();
  // While the toolkit connects to the display, the accessibility stack is asked whether it
  // answers, the fonts are read and what the toolkit says is held. Large text waits for the
  // probe's connection to the session bus before making its own.
  accessibility_probe accessibility;
  follow_large_text(accessibility);
  font_preload fonts;
  start_messages messages;
  // Made before the toolkit, so it watches the toolkit's end.
  bounded_teardown teardown;
  QApplication toolkit{argc, argv.data()};
  fonts.finish();
  messages.release();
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

  const int code = run_while_a_window_is_open();
  close_and_release();
  dispatch(*app, "destroy", [&] { destroy(app); });
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    teardown.arm(code, bounded_teardown::patience);
  }
  return code;
}

}  // namespace runtime
