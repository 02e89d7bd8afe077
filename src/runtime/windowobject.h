#pragma once

#include <string>

#include "runtime/integer.h"
#include "runtime/powerobject.h"

class QWidget;

namespace runtime {

// A control: a widget placed in a window's client area in layout units.
class windowobject : public powerobject {
 public:
  ~windowobject() override;

  // The control's name, as its window calls it; error reports and the event log use it.
  std::string name;

  void move(integer newx, integer newy);
  void resize(integer newwidth, integer newheight);
  integer x() const { return left; }
  integer y() const { return top; }
  integer width() const { return across; }
  integer height() const { return down; }

  bool enabled() const;
  void setenabled(bool value);
  integer taborder() const { return tab; }
  void settaborder(integer value);

  // Face name, size in points, weight (700 is bold).
  void setfont(const std::string& face, integer points, integer weight);
  // Colours are red + 256 * green + 65536 * blue.
  void settextcolor(long color);
  void setbackcolor(long color);
  void setaccessiblename(const std::string& text);
  void setaccessibledescription(const std::string& text);

  QWidget* widget() const { return control; }

 protected:
  explicit windowobject(QWidget* control);
  void logproperty(const char* property, const std::string& value) const;

 private:
  QWidget* control;
  integer left{0};
  integer top{0};
  integer across{0};
  integer down{0};
  integer tab{0};
};

}  // namespace runtime
