#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/windowobject.h"

namespace runtime {

class pushbutton;

class commandbutton : public windowobject {
 public:
  commandbutton();

  // The script of the clicked event, given by the window that holds the button. The toolkit
  // only clicks an enabled button.
  std::function<void()> clicked;

  std::string text() const;
  void settext(const std::string& value);

 protected:
  bool runevent(std::string_view name) override;

 private:
  explicit commandbutton(pushbutton* made);

  pushbutton* button;
};

}  // namespace runtime
