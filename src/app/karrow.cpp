#include "app/karrow.h"

#include "runtime/window.h"
#include "ui/karrow_gui.h"

void karrow::create() { appname = "karrow"; }

void karrow::open(const std::string& commandline) {
  // The command line is not read: any argument behaves as none.
  static_cast<void>(commandline);
  runtime::open(karrow_gui);
}
