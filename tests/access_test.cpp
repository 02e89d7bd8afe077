// What assistive technology and the keyboard get from the window, through Qt's accessibility
// interfaces and real key presses on the offscreen platform: the reading order, the menu's
// names, key bindings and choice, the announcements of moves and results, and where the
// keyboard focus goes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <string>
#include <vector>

#include "runtime/menuitem.h"
#include "runtime/toolkit.h"
#include "support/window_fixture.h"
#include "ui/karrow_mainmenu.h"

using runtime::integer;

namespace {

// Lets the queued end of an event run, and the announcement that follows its paint, then says
// what the notification that appeared since the last call says, and takes it away again.
// Empty when none appeared.
std::vector<std::string> announced(QWidget* client) {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
  QAccessibleInterface* area = QAccessible::queryAccessibleInterface(client);
  std::vector<std::string> said;
  for (int i = 0; i < area->childCount(); ++i) {
    QAccessibleInterface* child = area->child(i);
    if (child->role() != QAccessible::Notification) continue;
    said.push_back(child->text(QAccessible::Name).toStdString());
    qobject_cast<QWidget*>(child->object())->hide();
  }
  return said;
}

QWidget* cell(const test_window& window, int k) {
  return window.gui().getcellbutton(integer(k))->parts().widget;
}

// The cell that has the keyboard focus, 10 for the result text, 0 for anything else.
int focused(const test_window& window) {
  QWidget* focus = QApplication::focusWidget();
  for (int k = 1; k <= 9; ++k) {
    if (focus == cell(window, k)) return k;
  }
  return focus && focus == window.gui().result->parts().widget ? 10 : 0;
}

struct accessibility : testing::Test {
  test_window window;
  std::vector<std::string> announced() const {
    return ::announced(window.gui().board->parts().widget->parentWidget());
  }
};

}  // namespace

TEST_F(accessibility, reads_the_cells_in_board_order_then_the_result_and_the_frame) {
  QAccessibleInterface* client =
      QAccessible::queryAccessibleInterface(window.gui().board->parts().widget->parentWidget());
  std::vector<std::string> names;
  for (int i = 0; i < client->childCount(); ++i) {
    QAccessibleInterface* child = client->child(i);
    EXPECT_EQ(client->indexOfChild(child), i);
    EXPECT_TRUE(child->parent()->object() == client->object());
    names.push_back(child->text(QAccessible::Name).toStdString());
  }
  const std::vector<std::string> expected{"Top left, empty",
                                          "Top centre, empty",
                                          "Top right, empty",
                                          "Middle left, empty",
                                          "Centre, empty",
                                          "Middle right, empty",
                                          "Bottom left, empty",
                                          "Bottom centre, empty",
                                          "Bottom right, empty",
                                          "",
                                          ""};
  EXPECT_EQ(names, expected) << "nine cells, the empty result, the frame; the notice is hidden";
}

TEST_F(accessibility, menu_items_are_named_by_caption_with_the_shortcut_as_key_binding) {
  const karrow_mainmenu& menu = window.menu();
  struct row {
    runtime::ref<runtime::menuitem> item;
    const char* name;
    const char* keys;
    bool checkable;
  };
  const std::vector<row> table{
      {menu.new_, "New", "Ctrl+N", false},
      {menu.human, "Human", "Ctrl+H", true},
      {menu.computer_x, "Computer X", "Ctrl+X", true},
      {menu.computer_o, "Computer O", "Ctrl+O", true},
  };
  for (const row& each : table) {
    SCOPED_TRACE(each.name);
    const QObjectList shown_in = each.item->parts().command->associatedObjects();
    ASSERT_EQ(shown_in.size(), 1);
    auto* dropdown = qobject_cast<QMenu*>(shown_in.front());
    ASSERT_NE(dropdown, nullptr);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(dropdown);
    QAccessibleInterface* item =
        list->child(int(dropdown->actions().indexOf(each.item->parts().command)));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(QAccessible::Name).toStdString(), each.name);
    EXPECT_EQ(item->text(QAccessible::Accelerator).toStdString(), each.keys) << "the key binding";
    EXPECT_EQ(bool(item->state().checkable), each.checkable);
    EXPECT_EQ(bool(item->state().checked), each.item->checked());
  }
  window.press('O');
  for (const auto& item : {menu.human, menu.computer_x, menu.computer_o}) {
    SCOPED_TRACE(item->text());
    EXPECT_TRUE(item->parts().command->isCheckable()) << "still a choice of one";
    EXPECT_EQ(item->parts().command->isChecked(), item == menu.computer_o);
  }
}

TEST_F(accessibility, every_move_and_result_is_announced_once_the_click_is_over) {
  window.click(1);
  EXPECT_EQ(announced(), (std::vector<std::string>{"X, Top left"}));
  window.press('O');
  EXPECT_EQ(announced(), (std::vector<std::string>{"O, Top centre"})) << "the computer's answer";
  window.click(5);
  EXPECT_EQ(announced(), (std::vector<std::string>{"X, Centre. O, Bottom right"}))
      << "the move and the answer inside the same click, in order";
  window.press('H');
  window.press('N');
  EXPECT_TRUE(announced().empty()) << "a new game changes no mark";
  for (int k : {1, 4, 2, 5}) window.click(k);
  announced();
  window.click(3);
  EXPECT_EQ(announced(), (std::vector<std::string>{"X, Top right"}));
  QWidget* result = window.gui().result->parts().widget;
  EXPECT_EQ(QApplication::focusWidget(), result) << "the focus says the result itself";
  EXPECT_EQ(QAccessible::queryAccessibleInterface(result)->text(QAccessible::Name),
            "X is the winner!!!");
  window.press('N');
  EXPECT_TRUE(announced().empty());
  EXPECT_EQ(window.result_text(), "") << "the window shows what it always showed";
}

TEST_F(accessibility, the_focus_is_never_lost_and_rests_on_the_result_when_no_cell_is_free) {
  for (int k : {1, 4, 2, 5}) window.click(k);
  announced();
  EXPECT_EQ(focused(window), 6) << "the next free cell after the one clicked";
  window.click(3);
  announced();
  EXPECT_EQ(focused(window), 10) << "a decided game leaves the focus on its result";
  window.press('N');
  announced();
  EXPECT_EQ(focused(window), 1) << "a new game puts it on the first cell";
  EXPECT_TRUE(window.gui().parts().frame->testAttribute(Qt::WA_KeyboardFocusChange))
      << "and shows it, since the keyboard was used";
}

TEST_F(accessibility, the_keyboard_plays_and_moves_across_the_grid) {
  struct row {
    const char* name;
    std::string taken;  // cells played first, by two humans
    int from;
    int key;
    int to;             // focus afterwards
    std::string marks;  // the board afterwards
  };
  const std::vector<row> table{
      {"Return plays the focused cell", "", 5, Qt::Key_Return, 6, "    X    "},
      {"Enter plays it too", "", 2, Qt::Key_Enter, 3, " X       "},
      {"Space plays it", "", 9, Qt::Key_Space, 1, "        X"},
      {"Right goes to the next column", "", 4, Qt::Key_Right, 5, "         "},
      {"Left goes back a column", "", 6, Qt::Key_Left, 5, "         "},
      {"Down goes to the row below, same column", "", 6, Qt::Key_Down, 9, "         "},
      {"Up goes to the row above", "", 8, Qt::Key_Up, 5, "         "},
      {"Down skips a taken cell in its column", "9", 6, Qt::Key_Down, 8, "        X"},
      {"Right skips a taken cell in its row", "5", 4, Qt::Key_Right, 6, "    X    "},
      {"Right at the edge stays", "", 3, Qt::Key_Right, 3, "         "},
      {"Up at the top stays", "", 2, Qt::Key_Up, 2, "         "},
      {"Tab keeps the tab order", "", 6, Qt::Key_Tab, 7, "         "},
  };
  for (const row& each : table) {
    SCOPED_TRACE(each.name);
    window.press('N');
    for (char k : each.taken) window.click(k - '0');
    announced();
    cell(window, each.from)->setFocus();
    window.key(each.key);
    announced();
    EXPECT_EQ(focused(window), each.to);
    EXPECT_EQ(window.marks(), each.marks);
  }
}
