#include "runtime/menuitem.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "runtime/dispatch.h"
#include "runtime/log.h"
#include "runtime/menu.h"
#include "runtime/window.h"

namespace runtime {

menuitem::~menuitem() {
  if (dropdown) {
    delete dropdown;
  } else {
    delete command;
  }
}

void menuitem::settext(const std::string& value) {
  caption = value;
  apply();
}

void menuitem::setchecked(bool value) {
  ticked = value;
  qCDebug(lcruntime).noquote() << "set" << QString::fromStdString(caption).section('\t', 0, 0)
                               << "checked" << value;
  apply();
}

void menuitem::setshortcut(integer value) {
  key = value;
  apply();
}

void menuitem::setmicrohelp(const std::string& value) {
  help = value;
  apply();
}

void menuitem::setitem(std::vector<ref<menuitem>> value) { children = std::move(value); }

ref<window> menuitem::parentwindow() const {
  if (!owner) return nullptr;
  return owner->parentwindow();
}

void menuitem::realize(QWidget* parent, menu& root) {
  owner = &root;
  if (!children.empty()) {
    dropdown = new QMenu(parent);
    command = dropdown->menuAction();
    // The menu bar may go first; then it has freed what this item would free.
    QObject::connect(dropdown, &QObject::destroyed, [this] {
      dropdown = nullptr;
      command = nullptr;
    });
    for (const ref<menuitem>& child : children) child->realize(dropdown, root);
  } else {
    command = new QAction(parent);
    QObject::connect(command, &QObject::destroyed, [this] { command = nullptr; });
    QObject::connect(command, &QAction::triggered, command, [this] {
      // The check mark is the program's to set, never the toolkit's to toggle.
      apply();
      dispatch(*this, "clicked");
    });
  }
  parent->addAction(command);
  apply();
}

bool menuitem::runevent(std::string_view name) {
  if (name != "clicked") return powerobject::runevent(name);
  if (clicked) clicked();
  return true;
}

void menuitem::apply() const {
  if (!command) return;
  command->setText(QString::fromStdString(caption));
  command->setStatusTip(QString::fromStdString(help));
  // Only a checked item shows a box, as on the platform the menu was drawn for.
  command->setCheckable(ticked);
  command->setChecked(ticked);
  if (key > 256) command->setShortcut(QKeySequence{int(Qt::CTRL) | (key - 256)});
}

}  // namespace runtime
