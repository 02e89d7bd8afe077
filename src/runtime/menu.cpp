#include "runtime/menu.h"

#include <QMenuBar>

#include "runtime/menuitem.h"
#include "runtime/qt/toolkit.h"

namespace runtime {

menu::menu() : toolkit{std::make_unique<native>()} {}

menu::~menu() { delete toolkit->bar; }

void menu::setitem(std::vector<ref<menuitem>> value) { children = std::move(value); }

void menu::attach(const ref<window>& target) {
  attached_to = target;
  delete toolkit->bar;
  toolkit->bar = new QMenuBar;
  for (const ref<menuitem>& child : children) child->realize(*this, nullptr);
}

void menu::detach() {
  attached_to = nullptr;
  if (toolkit->bar) toolkit->bar->setParent(nullptr);
}

}  // namespace runtime
