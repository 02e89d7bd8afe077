#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/powerobject.h"
#include "runtime/ref.h"

namespace runtime {

// The application object: created at start, its open event opens the first window, its
// destroy event runs once the last window has closed.
class application : public powerobject {
 public:
  std::string appname;

 protected:
  bool run_event(std::string_view name) override;
  virtual void open(const std::string& commandline) { static_cast<void>(commandline); }

 private:
  friend int start(const std::function<ref<application>()>& make, const std::string& commandline);
  // The command-line tail, handed to the open event.
  std::string arguments;
};

// Creates the application object with make (its create event runs), runs its open event with
// the command-line tail, delivers events until the last window has closed, closes and
// destroys what is left, runs the destroy event and returns the exit code. The toolkit sees
// only the program's name, so no argument can change what it loads or how it looks.
int start(const std::function<ref<application>()>& make, const std::string& commandline);

}  // namespace runtime
