#include "runtime/application.h"

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <iostream>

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
  QApplication toolkit{argc, argv};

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
