#include "support/windowfixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include "game/karrow_game.h"
#include "player/karrow_computer.h"
#include "runtime/menuitem.h"
#include "runtime/toolkit.h"
#include "ui/karrow_mainmenu.h"

openwindow::openwindow() {
  runtime::open(window);
  QMainWindow* frame = window->parts().frame;
  frame->activateWindow();
  QApplication::setActiveWindow(frame);
  if (!QTest::qWaitForWindowActive(frame)) ADD_FAILURE() << "the window never became active";
}

openwindow::~openwindow() {
  if (!window) return;
  window->closewindow();
  runtime::destroy(window);
  runtime::openwindows().clear();
}

karrow_game& openwindow::game() const { return *window->game; }

karrow_computer& openwindow::computer() const { return *window->computer; }

karrow_mainmenu& openwindow::menu() const {
  return *runtime::ref_cast<karrow_mainmenu>(window->menuid());
}

void openwindow::click(int cell) const {
  auto* button =
      static_cast<QPushButton*>(window->getcellbutton(runtime::integer(cell))->parts().widget);
  QTest::mouseClick(button, Qt::LeftButton);
}

void openwindow::press(char letter) const {
  QTest::keyClick(window->parts().frame, Qt::Key(letter), Qt::ControlModifier);
}

void openwindow::key(int qtkey) const {
  QWidget* target =
      QApplication::focusWidget() ? QApplication::focusWidget() : window->parts().frame;
  QTest::keyClick(target, Qt::Key(qtkey));
}

std::string openwindow::marks() const {
  std::string text;
  for (runtime::integer k = 1; k <= 9; ++k) text += window->getcellbutton(k)->text();
  return text;
}

std::string openwindow::enabled() const {
  std::string text;
  for (runtime::integer k = 1; k <= 9; ++k) text += window->getcellbutton(k)->enabled() ? '1' : '0';
  return text;
}

std::string openwindow::resulttext() const { return window->result->text(); }

std::string openwindow::checkedopponent() const {
  const karrow_mainmenu& items = menu();
  std::string checked;
  int count = 0;
  for (const auto& [item, name] :
       {std::pair{items.human, "human"}, std::pair{items.computer_x, "computer_x"},
        std::pair{items.computer_o, "computer_o"}}) {
    if (!item->checked()) continue;
    checked = name;
    ++count;
  }
  EXPECT_EQ(count, 1) << "exactly one opponent item is checked";
  return checked;
}
