#include "runtime/groupbox.h"

#include <QGroupBox>

namespace runtime {

groupbox::groupbox() : windowobject{new QGroupBox}, box{static_cast<QGroupBox*>(widget())} {}

std::string groupbox::text() const { return box->title().toStdString(); }

void groupbox::settext(const std::string& value) { box->setTitle(QString::fromStdString(value)); }

}  // namespace runtime
