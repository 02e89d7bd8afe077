#include "runtime/commandbutton.h"

#include "runtime/dispatch.h"
#include "runtime/pushbutton.h"
#include "runtime/toolkit.h"

namespace runtime {

commandbutton::commandbutton() : commandbutton{new pushbutton} {}

commandbutton::commandbutton(pushbutton* made) : windowobject{{made}}, button{made} {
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
