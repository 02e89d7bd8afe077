#include "runtime/statictext.h"

#include <QLabel>

#include "runtime/qt/toolkit.h"
#include "runtime/translation.h"

namespace runtime {

class statictext::widget : public QLabel {};

statictext::statictext() : statictext{new widget} {}

statictext::statictext(widget* made) : windowobject{{made}}, label{made} {
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

std::string statictext::text() const { return text_; }

void statictext::settext(const std::string& value) {
  text_ = value;
  label->setText(QString::fromStdString(translated(value)));
  log_property("text", value);
}

void statictext::setalignment(alignment value) {
  Qt::Alignment across = Qt::AlignLeft;
  if (value == alignment::right) across = Qt::AlignRight;
  if (value == alignment::center) across = Qt::AlignHCenter;
  label->setAlignment(across | Qt::AlignTop);
}

}  // namespace runtime
