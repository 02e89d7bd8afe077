#include "runtime/groupbox.h"

#include <QGroupBox>

#include "runtime/qt/toolkit.h"

namespace runtime {

class groupbox::widget : public QGroupBox {};

groupbox::groupbox() : groupbox{new widget} {}

groupbox::groupbox(widget* made) : windowobject{{made}}, box{made} {}

std::string groupbox::text() const { return box->title().toStdString(); }

void groupbox::settext(const std::string& value) { box->setTitle(QString::fromStdString(value)); }

}  // namespace runtime
