#include "runtime/application.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "runtime/desktopstyle.h"
#include "runtime/dispatch.h"
#include "runtime/lifecycle.h"
#include "runtime/window.h"

namespace runtime {
namespace {

bool displayavailable() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// What the toolkit says while it connects to the display, held back: when no display can be
// reached, Qt prints its advice to reinstall and aborts. One line and exit 1 say it better.
struct heldmessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};
std::vector<heldmessage>& heldmessages() {
  static std::vector<heldmessage> held;
  return held;
}

void holdstartmessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    heldmessages().push_back({type, context.category, text});
    return;
  }
  // The first thing said names the cause; the rest is the toolkit's generic advice.
  QString cause = heldmessages().empty() ? text.section('\n', 0, 0) : heldmessages().front().text;
  cause.remove(QStringLiteral(" in \"\""));
  std::cerr << "karrow: cannot open the display (" << cause.toStdString() << ")" << std::endl;
  std::_Exit(1);
}

// The display was reached: what was held back is said as it would have been.
void releasestartmessages(QtMessageHandler previous) {
  qInstallMessageHandler(previous);
  for (const heldmessage& each : heldmessages()) {
    const QMessageLogContext context{nullptr, 0, nullptr, each.category.constData()};
    qt_message_output(each.type, context, each.text);
  }
  heldmessages().clear();
}

// Qt cannot paint on a screen of 256 colours or fewer; it would crash at the first paint.
bool screensupported() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen || screen->depth() >= 15) return true;
  std::cerr << "karrow: the screen shows " << screen->depth()
            << "-bit colour, and Karrow needs at least 15-bit colour" << std::endl;
  return false;
}

void closeandrelease() {
  for (const ref<window>& each : openwindows()) {
    if (each && each->isopen()) each->closewindow();
  }
  for (const ref<window>& each : openwindows()) {
    if (each) dispatch(*each, "destroy", [&] { destroy(each); });
  }
  openwindows().clear();
}

}  // namespace

bool application::runevent(std::string_view name) {
  if (name != "open") return powerobject::runevent(name);
  open(commandline);
  return true;
}

int start(const std::function<ref<application>()>& make, const std::string& commandline) {
  if (!displayavailable()) {
    std::cerr << "karrow: no display to show the window on (DISPLAY is not set)" << std::endl;
    return 1;
  }
  int argc = 1;
  char name[] = "karrow";
  char* argv[] = {name, nullptr};
  // Qt joins the accessibility bus only if a screen reader runs when it starts. On a desktop
  // session one may be started later, so it joins always; the user's own setting stands.
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 0);
  }
  // The game has no text to enter, so no input method is loaded unless the user asks for one.
  setenv("QT_IM_MODULE", "none", 0);
  const QtMessageHandler previous = qInstallMessageHandler(holdstartmessage);
  QApplication toolkit{argc, argv};
  releasestartmessages(previous);
  if (!screensupported()) return 1;
  QApplication::setStyle(desktopstyle::instance());
  // Docks and task switchers find the launcher and its icon by this id.
  QGuiApplication::setDesktopFileName(QStringLiteral(KARROW_APP_ID));

  ref<application> app;
  try {
    app = make();
  } catch (const std::exception& error) {
    reporterror(error.what(), "application", "create");
    return 1;
  }
  QCoreApplication::setApplicationName(QString::fromStdString(app->appname));
  app->commandline = commandline;
  dispatch(*app, "open");

  int code = 0;
  const auto& windows = openwindows();
  if (std::any_of(windows.begin(), windows.end(), [](const auto& w) { return w && w->isopen(); })) {
    code = toolkit.exec();
  }
  closeandrelease();
  dispatch(*app, "destroy", [&] { destroy(app); });
  return code;
}

}  // namespace runtime
