#include "runtime/windowobject.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

#include "runtime/color.h"
#include "runtime/log.h"
#include "runtime/units.h"

namespace runtime {
windowobject::windowobject(QWidget* control) : control{control} {
  // A window that goes first frees its controls' widgets along with itself.
  QObject::connect(control, &QObject::destroyed, [this] { this->control = nullptr; });
}

windowobject::~windowobject() { delete control; }

void windowobject::move(integer newx, integer newy) {
  where.x = newx;
  where.y = newy;
  control->move(unitstopixelsx(where.x), unitstopixelsy(where.y));
}

void windowobject::resize(integer newwidth, integer newheight) {
  where.width = newwidth;
  where.height = newheight;
  control->resize(unitstopixelsx(where.width), unitstopixelsy(where.height));
}

bool windowobject::enabled() const { return control->isEnabled(); }

void windowobject::setenabled(bool value) {
  control->setEnabled(value);
  logproperty("enabled", value ? "true" : "false");
}

void windowobject::settaborder(integer value) {
  tab = value;
  if (tab == 0) control->setFocusPolicy(Qt::NoFocus);
}

void windowobject::setfont(const std::string& face, integer points, integer weight) {
  QFont font{QString::fromStdString(face)};
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(points);
  font.setWeight(QFont::Weight(weight));
  control->setFont(font);
}

void windowobject::settextcolor(long color) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::WindowText, tocolor(color));
  control->setPalette(palette);
}

void windowobject::setbackcolor(long color) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::Window, tocolor(color));
  control->setPalette(palette);
  control->setAutoFillBackground(true);
}

void windowobject::setaccessiblename(const std::string& text) {
  control->setAccessibleName(QString::fromStdString(text));
}

void windowobject::setaccessibledescription(const std::string& text) {
  control->setAccessibleDescription(QString::fromStdString(text));
}

void windowobject::logproperty(const char* property, const std::string& value) const {
  qCDebug(lcruntime).noquote() << "set" << QString::fromStdString(name) + '.' + property
                               << QString::fromStdString(value);
}

}  // namespace runtime
