#include "runtime/commandbutton.h"

#include "runtime/dispatch.h"
#include "runtime/pushbutton.h"

namespace runtime {

commandbutton::commandbutton()
    : windowobject{new pushbutton}, button{static_cast<QPushButton*>(widget())} {
  QObject::connect(button, &QPushButton::clicked, [this] { dispatch(*this, "clicked"); });
}

std::string commandbutton::text() const { return button->text().toStdString(); }

void commandbutton::settext(const std::string& value) {
  button->setText(QString::fromStdString(value));
  logproperty("text", value);
}

bool commandbutton::runevent(std::string_view name) {
  if (name != "clicked") return windowobject::runevent(name);
  if (clicked) clicked();
  return true;
}

}  // namespace runtime
