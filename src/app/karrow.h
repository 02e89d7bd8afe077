#pragma once

#include <string>

#include "runtime/application.h"
#include "runtime/ref.h"

class karrow_gui;

// The application object: it names the program and opens the main window.
class karrow : public runtime::application {
 public:
  // The main window, filled in when it opens.
  runtime::ref<::karrow_gui> karrow_gui;

 protected:
  void create() override;
  void open(const std::string& commandline) override;
};
