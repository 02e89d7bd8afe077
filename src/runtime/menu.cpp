#include "runtime/menu.h"

#include <QMenuBar>

#include "runtime/menuitem.h"

namespace runtime {

menu::~menu() { delete bar; }

void menu::setitem(std::vector<ref<menuitem>> value) { children = std::move(value); }

QMenuBar* menu::attach(const ref<window>& target) {
  attachedto = target;
  delete bar;
  bar = new QMenuBar;
  // The window takes the bar and may free it first.
  QObject::connect(bar, &QObject::destroyed, [this] { bar = nullptr; });
  for (const ref<menuitem>& child : children) child->realize(bar, *this);
  return bar;
}

}  // namespace runtime
