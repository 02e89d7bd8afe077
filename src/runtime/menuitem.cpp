#include "runtime/menuitem.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "runtime/desktopstyle.h"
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
  if (!parentitem) {
    apply();
    return;
  }
  // Whether the siblings form a choice may have changed with this one.
  for (const ref<menuitem>& sibling : parentitem->children) {
    if (sibling) sibling->apply();
  }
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
    dropdown->setStyle(desktopstyle::instance());
    for (const ref<menuitem>& child : children) {
      child->parentitem = this;
      child->realize(dropdown, root);
    }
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
  // With a shortcut the toolkit shows its keys at the right itself and names it to assistive
  // technology as the key binding, so the caption's tab and label are left out.
  const QString text = QString::fromStdString(caption);
  command->setText(key > ctrlcodes ? text.section('\t', 0, 0) : text);
  command->setStatusTip(QString::fromStdString(help));
  // Items of a drop-down that has a checked one are a choice: all checkable. Only a checked
  // one shows a mark (the menus' style), as on the platform the menu was drawn for.
  command->setCheckable(ticked || (parentitem && parentitem->anychildchecked()));
  command->setChecked(ticked);
  if (key > ctrlcodes) command->setShortcut(QKeySequence{int(Qt::CTRL) | (key - ctrlcodes)});
}

bool menuitem::anychildchecked() const {
  return std::any_of(children.begin(), children.end(),
                     [](const ref<menuitem>& child) { return child && child->checked(); });
}

}  // namespace runtime
