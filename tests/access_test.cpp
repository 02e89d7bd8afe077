// What assistive technology and the keyboard get from the window, through Qt's accessibility
// interfaces and real key presses on the offscreen platform: the reading order, the menu's
// names, key bindings and choice, the announcements of moves and results, and where the
// keyboard focus goes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/karrow_game.h"
#include "runtime/menuitem.h"
#include "runtime/qt/announcer.h"
#include "runtime/qt/chrome_palette.h"
#include "runtime/qt/client_area.h"
#include "runtime/qt/desktop_style.h"
#include "runtime/qt/menu_look.h"
#include "runtime/qt/push_button.h"
#include "runtime/qt/toolkit.h"
#include "support/places.h"
#include "support/window_fixture.h"
#include "ui/karrow_mainmenu.h"

using runtime::integer;

namespace {

// The cell that has the keyboard focus, 10 for the result text, 0 for anything else.
int focused(const test_window& window) {
  QWidget* focus = QApplication::focusWidget();
  for (int k = 1; k <= 9; ++k) {
    if (focus == window.cell(k)) return k;
  }
  return focus && focus == window.gui().result->parts().widget ? 10 : 0;
}

// The offscreen platform activates a popup menu as a window of its own and leaves it active
// once it closes; a desktop never activates a popup, and the window stays active.
void activate_again(const test_window& window) {
  QMainWindow* frame = window.gui().parts().frame;
  frame->activateWindow();
  QApplication::setActiveWindow(frame);
  if (!QTest::qWaitForWindowActive(frame)) ADD_FAILURE() << "the window is not active again";
}

struct accessibility : testing::Test {
  test_window window;
  std::vector<std::string> announced() const { return window.announced(); }
};

}  // namespace

// The client area reads the board, a table of its nine cells in board order, then the result;
// every child names its parent back, and each cell's row and column are where it lies.
TEST_F(accessibility, reads_the_board_as_a_grid_of_its_cells_then_the_result) {
  QAccessibleInterface* client = QAccessible::queryAccessibleInterface(window.gui().parts().client);
  EXPECT_EQ(client->text(QAccessible::Name).toStdString(), "Karrow") << "named as its window";
  ASSERT_EQ(client->childCount(), 2) << "the board and the result; the notice is hidden";
  QAccessibleInterface* board = client->child(0);
  QAccessibleInterface* result = client->child(1);
  EXPECT_EQ(board->object(), window.gui().board->parts().widget);
  EXPECT_EQ(result->object(), window.gui().result->parts().widget);
  EXPECT_EQ(board->role(), QAccessible::Table);
  EXPECT_EQ(board->text(QAccessible::Name).toStdString(), "Board");
  EXPECT_FALSE(board->state().disabled) << "a frame takes no input; it is not unavailable";
  EXPECT_EQ(board->actionInterface(), nullptr) << "nothing to do with the frame itself";
  for (QAccessibleInterface* each : {board, result}) {
    EXPECT_EQ(each->parent()->object(), client->object());
    EXPECT_EQ(client->indexOfChild(each), each == board ? 0 : 1);
  }
  QAccessibleTableInterface* grid = board->tableInterface();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(grid->columnCount(), 3);
  ASSERT_EQ(board->childCount(), 9);
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE("cell " + std::to_string(k));
    const int row = (k - 1) / 3;
    const int column = (k - 1) % 3;
    QAccessibleInterface* cell = board->child(k - 1);
    EXPECT_EQ(cell->object(), window.cell(k));
    EXPECT_EQ(cell->text(QAccessible::Name).toStdString(),
              std::string{place_names.at(std::size_t(k - 1))} + ", empty");
    EXPECT_EQ(cell->parent()->object(), board->object()) << "the board holds the cells";
    EXPECT_EQ(board->indexOfChild(cell), k - 1);
    EXPECT_EQ(grid->cellAt(row, column), cell);
    ASSERT_NE(cell->tableCellInterface(), nullptr);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), row);
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), column);
    EXPECT_EQ(cell->tableCellInterface()->table(), board);
  }
  EXPECT_EQ(grid->cellAt(3, 0), nullptr);
  EXPECT_EQ(grid->cellAt(0, -1), nullptr);
  EXPECT_EQ(result->tableCellInterface(), nullptr) << "the result lies outside the board";
}

// The result reads as what it shows, by character too, and is never read as nothing.
TEST_F(accessibility, the_result_is_a_text_named_by_what_it_says) {
  QAccessibleInterface* result =
      QAccessible::queryAccessibleInterface(window.gui().result->parts().widget);
  EXPECT_EQ(result->role(), QAccessible::StaticText);
  ASSERT_NE(result->textInterface(), nullptr);
  EXPECT_EQ(result->text(QAccessible::Name).toStdString(), "No result yet");
  EXPECT_EQ(result->textInterface()->characterCount(), 0) << "the label itself shows nothing";
  EXPECT_EQ(result->actionInterface(), nullptr);
  for (int k : {1, 4, 2, 5, 3}) window.click(k);
  const QString shown = "X is the winner!!!";
  EXPECT_EQ(result->text(QAccessible::Name), shown);
  EXPECT_EQ(result->textInterface()->characterCount(), shown.size());
  EXPECT_EQ(result->textInterface()->text(0, -1), shown);
  EXPECT_EQ(result->textInterface()->text(2, 4), "is");
  int start = 0;
  int end = 0;
  EXPECT_EQ(
      result->textInterface()->textAtOffset(3, QAccessible::WordBoundary, &start, &end).trimmed(),
      "is");
  window.press('N');
  EXPECT_EQ(result->text(QAccessible::Name).toStdString(), "No result yet");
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

TEST_F(accessibility, every_move_result_and_choice_is_announced_once_the_event_is_over) {
  window.click(1);
  EXPECT_EQ(announced(), (std::vector<std::string>{"X, Top left"}));
  window.press('O');
  EXPECT_EQ(announced(), (std::vector<std::string>{"Opponent: Computer O. O, Top centre"}))
      << "the choice, then the computer's answer it brings";
  window.click(5);
  EXPECT_EQ(announced(), (std::vector<std::string>{"X, Centre. O, Bottom right"}))
      << "the move and the answer inside the same click, in order";
  window.press('H');
  EXPECT_EQ(announced(), (std::vector<std::string>{"Opponent: Human"}));
  window.press('N');
  EXPECT_EQ(announced(), (std::vector<std::string>{"New game"})) << "no mark, but a new board";
  for (int k : {1, 4, 2, 5}) window.click(k);
  announced();
  window.click(3);
  EXPECT_EQ(announced(), (std::vector<std::string>{"X, Top right. X is the winner!!!"}))
      << "the deciding move, then the result";
  EXPECT_EQ(focused(window), 3) << "the focus stays on the cell just played";
  EXPECT_EQ(spoken(window.cell(3)), "Top right, X");
  window.press('X');
  EXPECT_EQ(announced(), (std::vector<std::string>{"Opponent: Computer X"}))
      << "a decided game takes no move";
  window.press('N');
  EXPECT_EQ(announced(), (std::vector<std::string>{"New game. X, Top left"}))
      << "a computer playing X opens the new game";
  EXPECT_EQ(window.result_text(), "") << "the window shows what it always showed";
}

// The choice is said however it is made: by its shortcut or through the menu by its keys.
TEST_F(accessibility, an_opponent_chosen_by_shortcut_or_menu_is_said_with_the_first_move) {
  const karrow_mainmenu& menu = window.menu();
  struct row {
    const char* name;
    char letter;  // the item's shortcut with Ctrl, or its access key in the open menu
    bool through_menu;
    std::vector<std::string> said;
  };
  const std::vector<row> table{
      {"Ctrl+X", 'X', false, {"Opponent: Computer X. X, Top left"}},
      {"Ctrl+O", 'O', false, {"Opponent: Computer O"}},
      {"Ctrl+H", 'H', false, {"Opponent: Human"}},
      {"Opponent > Computer X", 'X', true, {"Opponent: Computer X. X, Top left"}},
      {"Opponent > Computer O", 'O', true, {"Opponent: Computer O"}},
      {"Opponent > Human", 'H', true, {"Opponent: Human"}},
  };
  for (const row& each : table) {
    SCOPED_TRACE(each.name);
    window.press('H');
    window.press('N');
    announced();
    if (each.through_menu) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
      ASSERT_EQ(QApplication::activePopupWidget(), menu.opponent->parts().dropdown);
      QTest::keyClick(QApplication::activePopupWidget(), Qt::Key(each.letter));
      activate_again(window);
    } else {
      window.press(each.letter);
    }
    EXPECT_EQ(announced(), each.said);
  }
}

TEST_F(accessibility, the_focus_stays_on_the_cell_just_played_and_is_never_lost) {
  window.cell(1)->setFocus();
  // By keys alone, X making the top row: 1, 4, 2, 5, 3.
  for (int key : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Space, Qt::Key_Up, Qt::Key_Right,
                  Qt::Key_Space, Qt::Key_Down, Qt::Key_Space, Qt::Key_Up, Qt::Key_Right}) {
    window.key(key);
    if (key == Qt::Key_Space) {
      EXPECT_EQ(announced().size(), 1U);
    }
  }
  EXPECT_EQ(focused(window), 3) << "the cell played last, before the deciding move";
  window.key(Qt::Key_Return);
  EXPECT_EQ(announced(), (std::vector<std::string>{"X, Top right. X is the winner!!!"}));
  EXPECT_EQ(focused(window), 3) << "a decided game leaves the focus on the deciding cell";
  EXPECT_EQ(window.marks(), "XXXOO    ");
  QApplication::focusWidget()->clearFocus();
  announced();
  EXPECT_EQ(focused(window), 10) << "lost with no cell free, it rests on the result";
  window.press('N');
  announced();
  EXPECT_EQ(focused(window), 1) << "a new game puts it on the first free cell";
  window.key(Qt::Key_Space);
  window.cell(1)->clearFocus();
  announced();
  EXPECT_EQ(focused(window), 2) << "lost with a cell free, it goes to the first free cell";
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
      {"Return plays the focused cell", "", 5, Qt::Key_Return, 5, "    X    "},
      {"Enter plays it too", "", 2, Qt::Key_Enter, 2, " X       "},
      {"Enter on the keypad plays it", "", 7, int(Qt::Key_Enter) | int(Qt::KeypadModifier), 7,
       "      X  "},
      {"Space plays it", "", 9, Qt::Key_Space, 9, "        X"},
      {"Right goes to the next column", "", 4, Qt::Key_Right, 5, "         "},
      {"Left goes back a column", "", 6, Qt::Key_Left, 5, "         "},
      {"Down goes to the row below, same column", "", 6, Qt::Key_Down, 9, "         "},
      {"Up goes to the row above", "", 8, Qt::Key_Up, 5, "         "},
      {"Down reaches a taken cell", "9", 6, Qt::Key_Down, 9, "        X"},
      {"Right reaches a taken cell", "5", 4, Qt::Key_Right, 5, "    X    "},
      {"Right at the edge stays", "", 3, Qt::Key_Right, 3, "         "},
      {"Up at the top stays", "", 2, Qt::Key_Up, 2, "         "},
      {"Left at the edge stays, though cells lie above and below", "", 4, Qt::Key_Left, 4,
       "         "},
      {"Tab keeps the tab order", "", 6, Qt::Key_Tab, 7, "         "},
      {"Tab skips the taken cells", "78", 6, Qt::Key_Tab, 9, "      XO "},
      {"Tab from a taken cell goes on to the next free one", "5", 5, Qt::Key_Tab, 6, "    X    "},
      {"Shift+Tab goes back over the taken cells", "45", 6,
       int(Qt::Key_Backtab) | int(Qt::ShiftModifier), 3, "   XO    "},
  };
  for (const row& each : table) {
    SCOPED_TRACE(each.name);
    window.press('N');
    for (char k : each.taken) window.click(k - '0');
    announced();
    window.cell(each.from)->setFocus();
    window.key(each.key);
    announced();
    EXPECT_EQ(focused(window), each.to);
    EXPECT_EQ(window.marks(), each.marks);
  }
}

namespace {

// Where an arrow key goes on a grid of three by three, from the rows and columns alone.
int grid_step(int from, int key) {
  const int row = (from - 1) / 3;
  const int column = (from - 1) % 3;
  switch (key) {
    case Qt::Key_Left:
      return column > 0 ? from - 1 : from;
    case Qt::Key_Right:
      return column < 2 ? from + 1 : from;
    case Qt::Key_Up:
      return row > 0 ? from - 3 : from;
    default:
      return row < 2 ? from + 3 : from;
  }
}

// The clicked events that reach the program's own script of each cell.
struct clicked_count {
  explicit clicked_count(const test_window& window) {
    for (integer k = 1; k <= 9; ++k) {
      const runtime::ref<runtime::commandbutton> cb = window.gui().getcellbutton(k);
      cb->clicked = [this, script = cb->clicked] {
        ++count;
        script();
      };
    }
  }
  int count{0};
};

std::string reading(const test_window& window, int k) {
  const char mark = window.marks().at(std::size_t(k - 1));
  return std::string{place_names.at(std::size_t(k - 1))} + ", " +
         (mark == ' ' ? "empty" : std::string(1, mark));
}

}  // namespace

// Every cell, free or taken, is one arrow press from its neighbours, read with its mark, a
// taken one as unavailable; nothing presses a taken cell.
TEST_F(accessibility, the_arrows_reach_every_cell_and_a_taken_one_is_read_and_never_pressed) {
  for (int k : {5, 1, 9, 3}) window.click(k);
  const std::string board = "O O X   X";
  ASSERT_EQ(window.marks(), board);
  announced();
  clicked_count clicks{window};
  for (int from = 1; from <= 9; ++from) {
    for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
      SCOPED_TRACE(testing::Message() << "from " << from << ", key " << key);
      window.cell(from)->setFocus();
      window.key(key);
      announced();
      const int to = grid_step(from, key);
      ASSERT_EQ(focused(window), to);
      QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(window.cell(to));
      EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), reading(window, to));
      EXPECT_EQ(cell->role(), QAccessible::Button);
      const bool taken = board.at(std::size_t(to - 1)) != ' ';
      EXPECT_EQ(bool(cell->state().disabled), taken) << "unavailable exactly when taken";
      EXPECT_TRUE(cell->state().focused);
      EXPECT_TRUE(cell->state().focusable);
      QAccessibleActionInterface* actions = cell->actionInterface();
      EXPECT_EQ(actions != nullptr &&
                    actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
                !taken)
          << "pressed only while free";
      EXPECT_EQ(window.gui().getcellbutton(integer(to))->enabled(), !taken)
          << "the program's own enabled stays false";
    }
  }
  const int turn = window.game().turnnumber;
  for (int k : {1, 3, 5, 9}) {
    for (int key : {int(Qt::Key_Space), int(Qt::Key_Return), int(Qt::Key_Enter),
                    int(Qt::Key_Enter) | int(Qt::KeypadModifier)}) {
      SCOPED_TRACE(testing::Message() << "taken cell " << k << ", key " << key);
      window.cell(k)->setFocus();
      window.key(key);
      EXPECT_TRUE(announced().empty());
      EXPECT_EQ(focused(window), k);
    }
    if (QAccessibleActionInterface* actions =
            QAccessible::queryAccessibleInterface(window.cell(k))->actionInterface()) {
      actions->doAction(QAccessibleActionInterface::pressAction());
    }
  }
  window.cell(2)->setFocus();
  for (int k : {1, 3, 5, 9}) window.click(k);
  EXPECT_EQ(focused(window), 2) << "a click on a taken cell moves no focus, as before";
  EXPECT_EQ(clicks.count, 0) << "no event reaches the program";
  EXPECT_EQ(window.marks(), board);
  EXPECT_EQ(window.game().turnnumber, turn);
  window.key(Qt::Key_Space);
  EXPECT_EQ(clicks.count, 1) << "a free cell still plays";
}

// Once the game is decided, its free cells are unavailable too, and still read.
TEST_F(accessibility, a_decided_board_is_read_cell_by_cell_and_nothing_plays) {
  for (int k : {1, 4, 2, 5, 3}) window.click(k);
  announced();
  clicked_count clicks{window};
  window.cell(1)->setFocus();
  std::vector<int> visited;
  std::vector<std::string> read;
  for (int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Left,
                  Qt::Key_Down, Qt::Key_Right, Qt::Key_Right}) {
    window.key(key);
    window.key(Qt::Key_Space);
    visited.push_back(focused(window));
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    EXPECT_TRUE(cell->state().disabled);
    read.push_back(cell->text(QAccessible::Name).toStdString());
  }
  EXPECT_EQ(visited, (std::vector<int>{2, 3, 6, 5, 4, 7, 8, 9}));
  EXPECT_EQ(read, (std::vector<std::string>{"Top centre, X", "Top right, X", "Middle right, empty",
                                            "Centre, O", "Middle left, O", "Bottom left, empty",
                                            "Bottom centre, empty", "Bottom right, empty"}));
  EXPECT_TRUE(announced().empty());
  EXPECT_EQ(clicks.count, 0);
  EXPECT_EQ(window.marks(), "XXXOO    ");
}

namespace {

// The message of the notification each time it appears, which is when a reader speaks it.
struct notification_log : QObject {
  explicit notification_log(runtime::announcer* watched) : announcer{watched} {
    watched->installEventFilter(this);
  }
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Show) said.push_back(announcer->message().toStdString());
    return false;
  }
  const runtime::announcer* announcer;
  std::vector<std::string> said;
};

}  // namespace

// Two players at one mouse: the second move's click arrives before the first move was said.
TEST_F(accessibility, moves_in_quick_succession_are_each_said_once_in_order) {
  announced();
  notification_log log{window.gui().parts().announcer};
  for (int k : {1, 2}) {
    window.click(k);
    // The window settles after the click; saying it waits for the paint, which has not come.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
  }
  announced();
  EXPECT_EQ(log.said, (std::vector<std::string>{"X, Top left", "O, Top centre"}));
}

// The window the user left keeps its focus where it was while another window is active, even
// when the program changes its controls meanwhile.
TEST_F(accessibility, a_change_while_another_window_is_active_leaves_the_focus_alone) {
  window.cell(5)->setFocus();
  QWidget other;
  auto* field = new QLineEdit(&other);
  other.show();
  other.activateWindow();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  window.gui().cellbutton9->setenabled(false);
  announced();
  EXPECT_EQ(QApplication::focusWidget(), field);
  EXPECT_EQ(window.gui().parts().frame->focusWidget(), window.cell(5));
}

// The compositor may make the window active before the toolkit gives the focus back (KWin's
// window menu closing on Wayland). A popup open meanwhile makes the toolkit leave the focus
// out in the same way: the focus still goes back to the cell the player was on.
TEST_F(accessibility, a_window_active_before_its_focus_is_back_keeps_its_cell) {
  const std::vector<std::pair<const char*, std::vector<int>>> games{
      {"a game going on", {1, 4, 2}}, {"a game decided", {1, 4, 2, 5, 3}}};
  for (const auto& [name, moves] : games) {
    SCOPED_TRACE(name);
    window.press('N');
    for (int k : moves) window.click(k);
    const int last = moves.back();
    ASSERT_EQ(focused(window), last);
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QMenu popup;
    popup.addAction("popup");
    popup.popup(QPoint{0, 0});
    QMainWindow* frame = window.gui().parts().frame;
    QApplication::setActiveWindow(frame);
    ASSERT_EQ(QApplication::focusWidget(), nullptr) << "the toolkit gave the focus back at once";
    announced();
    popup.close();
    EXPECT_EQ(frame->focusWidget(), window.cell(last));
    activate_again(window);
    EXPECT_EQ(focused(window), last);
  }
}

// A move made from outside (a screen reader's press action) while another window is active:
// the focus stays put, so only the announcement can tell that the game is decided.
TEST_F(accessibility, a_game_decided_while_another_window_is_active_is_still_said) {
  QWidget other;
  other.show();
  other.activateWindow();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  const auto press = [&](int k) {
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(window.cell(k));
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The toolkit presses the button for a moment before it clicks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.marks()[k - 1] != ' '; }, 5000));
  };
  for (int k : {1, 4, 2, 5}) press(k);
  announced();
  press(3);
  EXPECT_EQ(window.result_text(), "X is the winner!!!");
  EXPECT_EQ(announced(), (std::vector<std::string>{"X, Top right. X is the winner!!!"}));
}

TEST_F(accessibility, each_cell_says_where_it_is_and_what_it_holds) {
  for (int k : {5, 9, 1, 2}) window.click(k);
  const std::string holds = "XO  X   O";
  for (integer k = 1; k <= 9; ++k) {
    const char mark = holds[std::size_t(k - 1)];
    const std::string expected = std::string{place_names.at(std::size_t(k - 1))} + ", " +
                                 (mark == ' ' ? "empty" : std::string(1, mark));
    EXPECT_EQ(spoken(window.cell(int(k))), expected);
  }
  window.press('N');
  for (integer k = 1; k <= 9; ++k) {
    EXPECT_EQ(spoken(window.cell(int(k))),
              std::string{place_names.at(std::size_t(k - 1))} + ", empty");
  }
  EXPECT_EQ(window.marks(), std::string(9, ' ')) << "the visible texts stay the marks";
  window.click(1);
  window.click(4);
  window.click(2);
  window.click(5);
  window.click(3);
  QAccessibleInterface* result =
      QAccessible::queryAccessibleInterface(window.gui().result->parts().widget);
  EXPECT_EQ(result->role(), QAccessible::StaticText);
  EXPECT_EQ(result->text(QAccessible::Name).toStdString(), "X is the winner!!!");
}

// A key pressed on any of the window's controls shows the focus from then on; one pressed in
// another window does not.
TEST_F(accessibility, a_key_in_the_window_shows_the_focus_and_one_elsewhere_does_not) {
  QMainWindow* frame = window.gui().parts().frame;
  window.cell(5)->setFocus(Qt::MouseFocusReason);
  QWidget other;
  auto* field = new QLineEdit(&other);
  other.show();
  frame->setAttribute(Qt::WA_KeyboardFocusChange, false);
  QTest::keyClick(field, Qt::Key_A);
  EXPECT_FALSE(frame->testAttribute(Qt::WA_KeyboardFocusChange)) << "another window's key";
  // Space plays the cell and is taken there: it never reaches the window itself.
  QTest::keyClick(window.cell(5), Qt::Key_Space);
  EXPECT_EQ(window.marks(), "    X    ");
  EXPECT_TRUE(frame->testAttribute(Qt::WA_KeyboardFocusChange)) << "a key on a cell";
}

// Alt puts the menu bar in charge of the keyboard; the window must not pull the focus back.
TEST_F(accessibility, the_menu_bar_keeps_the_focus_it_takes_from_the_board) {
  window.cell(5)->setFocus();
  QMenuBar* bar = window.gui().parts().frame->menuBar();
  QTest::keyClick(bar->window(), Qt::Key_Alt);
  announced();
  ASSERT_EQ(QApplication::focusWidget(), bar);
  QTest::keyClick(bar, Qt::Key_Escape);
  announced();
  EXPECT_EQ(focused(window), 5) << "and hands it back where it was";
}

// F10 opens the first menu, as on GNOME and KDE, and Alt with a menu's access key opens that
// menu, wherever the focus is on the board.
TEST_F(accessibility, f10_and_each_access_key_open_their_menu) {
  const karrow_mainmenu& menu = window.menu();
  window.click(5);
  struct row {
    const char* name;
    int key;
    Qt::KeyboardModifiers held;
    QMenu* opened;
    runtime::ref<runtime::menuitem> chosen;  // the item a screen reader reads first
  };
  const std::vector<row> table{
      {"F10", Qt::Key_F10, Qt::NoModifier, menu.game->parts().dropdown, menu.new_},
      {"Alt+G", Qt::Key_G, Qt::AltModifier, menu.game->parts().dropdown, menu.new_},
      {"Alt+O", Qt::Key_O, Qt::AltModifier, menu.opponent->parts().dropdown, menu.human},
  };
  for (int focus : {5, 1}) {
    for (const row& each : table) {
      SCOPED_TRACE(testing::Message() << each.name << " on cell " << focus);
      window.cell(focus)->setFocus();
      QTest::keyClick(window.cell(focus), Qt::Key(each.key), each.held);
      ASSERT_EQ(QApplication::activePopupWidget(), each.opened);
      EXPECT_EQ(each.opened->activeAction(), each.chosen->parts().command);
      if (QWidget* popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Escape);
      QTest::keyClick(window.gui().parts().frame->menuBar(), Qt::Key_Escape);
      activate_again(window);
      announced();
      EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
      EXPECT_EQ(focused(window), focus) << "closed, the menu hands the focus back";
    }
  }
}

// With a screen reader, Qt's bridge to it sends each key again once the reader has seen it:
// the Alt press of Alt+G reaches the Game menu after the G has opened it.
namespace {

// Takes every Alt press away from the program while it lives.
struct held_alt : QObject {
  held_alt() { qApp->installEventFilter(this); }
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    const auto* key = dynamic_cast<const QKeyEvent*>(event);
    return event->type() == QEvent::KeyPress && key != nullptr && key->key() == Qt::Key_Alt;
  }
};

}  // namespace

TEST_F(accessibility, an_access_key_opens_its_menu_though_its_alt_press_comes_late) {
  const karrow_mainmenu& menu = window.menu();
  struct row {
    Qt::Key letter;
    QMenu* opened;
    bool release_first;
  };
  for (const auto& [letter, opened, release_first] :
       {row{Qt::Key_G, menu.game->parts().dropdown, false},
        row{Qt::Key_O, menu.opponent->parts().dropdown, true}}) {
    SCOPED_TRACE(opened->title().toStdString());
    QWidget* cell = window.cell(5);
    cell->setFocus();
    {
      // The bridge holds the Alt press, as it takes the keys: in a filter of the application.
      held_alt bridge;
      QTest::keyPress(window.gui().parts().frame->windowHandle(), letter, Qt::AltModifier);
    }
    ASSERT_EQ(QApplication::activePopupWidget(), opened);
    QTest::keyRelease(opened, letter, Qt::AltModifier);
    // Sent again, the release may even come before the press.
    if (release_first) QTest::keyRelease(opened, Qt::Key_Alt);
    QKeyEvent late{QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier};
    QCoreApplication::sendEvent(opened, &late);
    EXPECT_EQ(QApplication::activePopupWidget(), opened) << "the chord's own Alt";
    if (!release_first) QTest::keyRelease(opened, Qt::Key_Alt);
    EXPECT_EQ(QApplication::activePopupWidget(), opened);
    QTest::keyClick(opened, Qt::Key_Alt);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a new Alt press closes it";
    if (QApplication::focusWidget() != cell)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    activate_again(window);
    announced();
  }
}

TEST_F(accessibility, the_client_area_and_the_board_name_only_their_own_children) {
  for (QWidget* widget :
       {static_cast<QWidget*>(window.gui().parts().client), window.gui().board->parts().widget}) {
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(widget);
    const int count = area->childCount();
    for (int i = 0; i < count; ++i) EXPECT_EQ(area->indexOfChild(area->child(i)), i);
    EXPECT_EQ(area->child(-1), nullptr);
    EXPECT_EQ(area->child(count), nullptr);
    QPushButton stranger;
    EXPECT_EQ(area->indexOfChild(QAccessible::queryAccessibleInterface(&stranger)), -1);
  }
}

namespace {

// WCAG's relative luminance and contrast ratio, straight from their definitions.
double luminance(const QColor& colour) {
  const auto channel = [](double value) {
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The least contrast of a colour with a button's face and the shades a style draws of it where
// its text lies (5% darker, 60% lighter).
double least_contrast(const QColor& ink, const QColor& face) {
  return std::min(
      {contrast(ink, face), contrast(ink, face.darker(105)), contrast(ink, face.lighter(160))});
}

// How far COLOUR lies from TEXT towards FACE, as a share of the way: -1 where it lies off
// that line.
double share_of_the_way(const QColor& colour, const QColor& text, const QColor& face) {
  struct channel {
    double from, to, at;
    [[nodiscard]] double width() const { return std::abs(to - from); }
  };
  const std::array<channel, 3> channels{{{text.redF(), face.redF(), colour.redF()},
                                         {text.greenF(), face.greenF(), colour.greenF()},
                                         {text.blueF(), face.blueF(), colour.blueF()}}};
  const channel widest =
      *std::max_element(channels.begin(), channels.end(),
                        [](const channel& a, const channel& b) { return a.width() < b.width(); });
  if (widest.width() < 1e-9) return -1;
  const double share = (widest.at - widest.from) / (widest.to - widest.from);
  const bool on_the_line = std::all_of(channels.begin(), channels.end(), [&](const channel& c) {
    return std::abs(c.from + (c.to - c.from) * share - c.at) <= 1.0 / 255;
  });
  return on_the_line ? share : -1;
}

QColor faded_by(const QColor& text, const QColor& face, double share) {
  const auto mixed = [&](double from, double to) { return float(from + (to - from) * share); };
  return QColor::fromRgbF(mixed(text.redF(), face.redF()), mixed(text.greenF(), face.greenF()),
                          mixed(text.blueF(), face.blueF()));
}

}  // namespace

// For every palette: the disabled text is the enabled text faded towards the face and at 7:1
// on all of it, or the text itself where no fade would be.
TEST(readable_marks, a_disabled_cell_fades_its_text_only_as_far_as_it_reads_at_seven_to_one) {
  runtime::push_button button;
  const std::vector<QColor> texts{Qt::black,         Qt::white,         QColor(128, 128, 128),
                                  QColor(200, 0, 0), QColor(0, 0, 160), QColor(255, 255, 0)};
  int faded = 0;
  // One button through every palette: each change is worked out anew.
  for (int grey = 0; grey <= 255; grey += 5) {
    for (const QColor& text : texts) {
      const QColor face(grey, grey, std::min(255, grey + 20));
      SCOPED_TRACE(testing::Message() << "face " << face.name().toStdString() << ", text "
                                      << text.name().toStdString());
      QPalette colours = button.palette();
      colours.setColor(QPalette::Disabled, QPalette::Button, face);
      colours.setColor(QPalette::Active, QPalette::ButtonText, text);
      button.setPalette(colours);
      const QColor got = button.palette().color(QPalette::Disabled, QPalette::ButtonText);
      if (got.rgb() == text.rgb()) {
        // The text itself only where even a twentieth of the way to the face is short of 7:1.
        EXPECT_LT(least_contrast(faded_by(text, face, 0.05), face), 7) << "it could fade";
        continue;
      }
      ++faded;
      const double share = share_of_the_way(got, text, face);
      EXPECT_GT(share, 0) << "the text faded towards the face, got " << got.name().toStdString();
      // Half way to the face at most, whatever contrast would still allow.
      EXPECT_LE(share, 0.5 + 1.0 / 255) << "got " << got.name().toStdString();
      EXPECT_GE(least_contrast(got, face), 7) << "got " << got.name().toStdString();
    }
  }
  EXPECT_GT(faded, 50) << "the table must hold palettes where the text can fade";
}

namespace {

// The rules of accerciser's basic validator that apply in-process, for each object under
// ROOT: what acts can take the focus, what is focused is focusable, parents and children agree,
// controls are named, what shows has a size, and one thing at most is focused.
void check_tree_rules(QAccessibleInterface* root, int* focused) {
  const QString role = QString::number(root->role(), 16);
  SCOPED_TRACE("role 0x" + role.toStdString() + " " + root->text(QAccessible::Name).toStdString());
  const QAccessible::State state = root->state();
  if (QAccessibleActionInterface* acts = root->actionInterface()) {
    EXPECT_FALSE(acts->actionNames().isEmpty()) << "an action interface with no action";
    EXPECT_TRUE(state.focusable) << "it acts but cannot take the focus";
  }
  if (state.focused) {
    EXPECT_TRUE(state.focusable) << "focused but not focusable";
    ++*focused;
  }
  const std::vector<QAccessible::Role> named{QAccessible::PushButton, QAccessible::MenuItem,
                                             QAccessible::StaticText, QAccessible::Table,
                                             QAccessible::Client,     QAccessible::Window};
  if (std::find(named.begin(), named.end(), root->role()) != named.end()) {
    EXPECT_FALSE(root->text(QAccessible::Name).trimmed().isEmpty()) << "no name";
  }
  if (!state.invisible && !state.offscreen) {
    EXPECT_FALSE(root->rect().isEmpty()) << "shows, with no size";
  }
  for (int i = 0; i < root->childCount(); ++i) {
    QAccessibleInterface* child = root->child(i);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->parent(), root);
    EXPECT_EQ(root->indexOfChild(child), i);
    check_tree_rules(child, focused);
  }
}

void check_tree_rules(const test_window& window) {
  int focused = 0;
  check_tree_rules(QAccessible::queryAccessibleInterface(window.gui().parts().frame), &focused);
  EXPECT_LE(focused, 1);
}

}  // namespace

TEST_F(accessibility, the_whole_tree_keeps_the_validators_rules) {
  {
    SCOPED_TRACE("at start");
    check_tree_rules(window);
  }
  QMenu* opponent =
      window.menu().computer_x->parts().command->associatedObjects().isEmpty()
          ? nullptr
          : qobject_cast<QMenu*>(window.menu().computer_x->parts().command->associatedObjects()[0]);
  ASSERT_NE(opponent, nullptr);
  opponent->popup(window.gui().parts().frame->geometry().center());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(opponent));
  {
    SCOPED_TRACE("with a drop-down open");
    check_tree_rules(window);
  }
  opponent->hide();
  for (int k : {1, 4, 2, 5, 3}) window.click(k);
  announced();
  {
    SCOPED_TRACE("after a game");
    check_tree_rules(window);
  }
}

// A closed drop-down's items are off the screen, not at its corner. Open,
// each is where the drop-down shows it.
TEST_F(accessibility, menu_items_are_where_their_drop_down_shows_them_or_nowhere) {
  QAction* command = window.menu().computer_o->parts().command;
  auto* dropdown = qobject_cast<QMenu*>(command->associatedObjects().value(0));
  ASSERT_NE(dropdown, nullptr);
  QAccessibleInterface* item = QAccessible::queryAccessibleInterface(command);
  ASSERT_NE(item, nullptr);
  const QRect closed = item->rect();
  EXPECT_FALSE(closed.isEmpty()) << "it keeps extents, or a reader never asks for them again";
  for (const QScreen* each : QGuiApplication::screens()) {
    EXPECT_FALSE(each->geometry().intersects(closed)) << "closed, it is off every screen";
  }
  EXPECT_TRUE(item->state().invisible);
  EXPECT_TRUE(item->state().focusable);
  EXPECT_EQ(item->parent()->object(), dropdown);
  EXPECT_EQ(item->parent()->parent()->object(), dropdown->menuAction());
  dropdown->popup(window.gui().parts().frame->geometry().center());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dropdown));
  const QRect shown = dropdown->actionGeometry(command);
  EXPECT_EQ(item->rect(), QRect(dropdown->mapToGlobal(shown.topLeft()), shown.size()));
  EXPECT_FALSE(item->state().invisible);
  dropdown->hide();
}

// However a new game starts, and whichever window is active meanwhile, the focus comes back to
// the first cell, never to the result that has just been emptied.
TEST_F(accessibility, a_new_game_started_from_outside_leaves_the_focus_on_the_first_cell) {
  struct row {
    const char* name;
    bool away;       // another window is active while the game starts
    bool by_reader;  // a reader's press action on the menu item, else the shortcut
  };
  const std::vector<row> table{{"the shortcut", false, false},
                               {"a reader, the window active", false, true},
                               {"a reader, another window active", true, true}};
  for (const row& each : table) {
    SCOPED_TRACE(each.name);
    window.press('N');
    for (int k : {1, 4, 2, 5, 3}) window.click(k);
    QApplication::focusWidget()->clearFocus();
    announced();
    ASSERT_EQ(focused(window), 10) << "lost with no cell free, the focus rests on the result";
    QWidget other;
    if (each.away) {
      other.show();
      QApplication::setActiveWindow(&other);
      ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    }
    if (each.by_reader) {
      QAccessible::queryAccessibleInterface(window.menu().new_->parts().command)
          ->actionInterface()
          ->doAction(QAccessibleActionInterface::pressAction());
    } else {
      window.press('N');
    }
    announced();
    QMainWindow* frame = window.gui().parts().frame;
    EXPECT_EQ(frame->focusWidget(), window.cell(1)) << "where the window's focus waits";
    if (each.away) {
      other.hide();
      QApplication::setActiveWindow(frame);
      ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }
    EXPECT_EQ(focused(window), 1);
  }
}

// The notice of a move leaves the tree once a reader has had the time to read it: nothing
// stale stays after a game.
TEST_F(accessibility, a_notice_goes_once_it_has_been_read) {
  runtime::announcer* notice = window.gui().parts().announcer;
  QAccessibleInterface* client = QAccessible::queryAccessibleInterface(window.gui().parts().client);
  for (int k : {1, 4, 2, 5}) window.click(k);
  announced();
  window.click(3);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
  ASSERT_TRUE(notice->isVisible());
  EXPECT_EQ(client->childCount(), 3);
  EXPECT_EQ(client->child(2)->text(QAccessible::Name).toStdString(), "");
  EXPECT_EQ(client->child(2)->child(0)->text(QAccessible::Name).toStdString(),
            "X, Top right. X is the winner!!!")
      << "the deciding move, then the result";
  EXPECT_EQ(client->child(2)->actionInterface(), nullptr) << "it only tells";
  const auto said_for = int(runtime::announcer::said_for.count());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !notice->isVisible(); }, 3 * said_for));
  EXPECT_EQ(client->childCount(), 2) << "the board and the result alone";
}

// The chrome's high-contrast colours: text, buttons and a highlighted menu item at 7:1 and
// more, disabled text still readable.
TEST(high_contrast, the_chromes_colours_read_at_seven_to_one) {
  const QPalette colours = runtime::chrome_palette::high_contrast();
  struct row {
    QPalette::ColorGroup group;
    QPalette::ColorRole ink;
    QPalette::ColorRole paper;
    double least;
  };
  const std::vector<row> table{
      {QPalette::Active, QPalette::WindowText, QPalette::Window, 7},
      {QPalette::Active, QPalette::Text, QPalette::Base, 7},
      {QPalette::Active, QPalette::ButtonText, QPalette::Button, 7},
      {QPalette::Active, QPalette::HighlightedText, QPalette::Highlight, 7},
      {QPalette::Disabled, QPalette::WindowText, QPalette::Window, 4.5},
      {QPalette::Disabled, QPalette::ButtonText, QPalette::Button, 4.5}};
  for (const row& each : table) {
    SCOPED_TRACE(testing::Message() << "roles " << each.ink << " on " << each.paper);
    EXPECT_GE(contrast(colours.color(each.group, each.ink), colours.color(each.group, each.paper)),
              each.least);
  }
}

// The result, where the focus rests on it, shows the focus as a ring two pixels wide that
// stands out at 3:1 and more from the background inside and outside it.
TEST_F(accessibility, the_result_shows_the_focus_resting_on_it) {
  QWidget* result = window.gui().result->parts().widget;
  const auto ring_contrast = [&] {
    const QImage shot = window.gui().parts().client->grab().toImage();
    const QRect place = result->geometry();
    const QPoint mid{place.center().x(), place.top()};
    double least = 21;
    for (int depth = 0; depth < 2; ++depth) {
      const QColor ring = shot.pixelColor(mid + QPoint{0, depth});
      least = std::min({least, contrast(ring, shot.pixelColor(mid + QPoint{0, 4})),
                        contrast(ring, shot.pixelColor(mid - QPoint{0, 3}))});
    }
    return least;
  };
  window.gui().parts().frame->setAttribute(Qt::WA_KeyboardFocusChange, true);
  EXPECT_LT(ring_contrast(), 1.5) << "no ring while the focus is elsewhere";
  result->setFocus();
  ASSERT_TRUE(result->hasFocus());
  EXPECT_GE(ring_contrast(), 3.0);
}

namespace {

// The palettes a desktop may hand the window, and the chrome's own schemes.
struct desktop_palette {
  const char* name;
  QPalette colours;
};

QPalette with_highlight(QPalette colours, const QColor& highlight, const QColor& text) {
  colours.setColor(QPalette::Highlight, highlight);
  colours.setColor(QPalette::HighlightedText, text);
  return colours;
}

// A palette as Qt's KDE theme reads it from one of Breeze's colour schemes.
QPalette kde_scheme(const QColor& window, const QColor& view, const QColor& ink) {
  QPalette colours{
      ink,  window, window.lighter(120), window.darker(160), window.darker(120), ink, ink,
      view, window};
  return with_highlight(colours, QColor{0x3d, 0xae, 0xe9}, QColor{0xff, 0xff, 0xff});
}

std::vector<desktop_palette> desktop_palettes() {
  // KDE's Breeze Dark: window, button, view, selection and its text.
  const QColor breeze_ink{0xfc, 0xfc, 0xfc};
  const QPalette breeze_dark{breeze_ink,
                             QColor{0x31, 0x36, 0x3b},
                             QColor{0x40, 0x46, 0x4c},
                             QColor{0x19, 0x1b, 0x1d},
                             QColor{0x25, 0x29, 0x2c},
                             breeze_ink,
                             Qt::white,
                             QColor{0x1b, 0x1e, 0x20},
                             QColor{0x2a, 0x2e, 0x32}};
  return {
      {"the toolkit's own", QApplication::palette()},
      {"GNOME's Adwaita",
       with_highlight(QPalette{QColor{0xf6, 0xf5, 0xf4}, QColor{0xfa, 0xfa, 0xfa}},
                      QColor{0x35, 0x84, 0xe4}, Qt::white)},
      {"GNOME dark", runtime::chrome_palette::dark()},
      {"GNOME high contrast", runtime::chrome_palette::high_contrast()},
      {"KDE Breeze Light", runtime::chrome_palette::breeze_light()},
      {"KDE Breeze Dark", with_highlight(breeze_dark, QColor{0x3d, 0xae, 0xe9}, breeze_ink)},
      {"a dark desktop", QPalette(QColor(0x35, 0x35, 0x35), QColor(0x2b, 0x2b, 0x2b))},
      {"a light desktop", QPalette(QColor(0xfa, 0xfa, 0xfa), QColor(0xff, 0xff, 0xff))},
      {"a grey desktop", QPalette(QColor(0xc0, 0xc0, 0xc0), QColor(0xd4, 0xd0, 0xc8))},
      {"KDE high contrast, dark",
       with_highlight(kde_scheme(Qt::black, Qt::black, Qt::white), Qt::yellow, Qt::black)},
      {"KDE high contrast, light", with_highlight(kde_scheme(Qt::white, Qt::white, Qt::black),
                                                  QColor{0x00, 0x00, 0xc0}, Qt::white)},
      {"KDE high contrast, grey",
       with_highlight(kde_scheme(QColor{0x1e, 0x1e, 0x1e}, Qt::black, Qt::yellow), Qt::cyan,
                      Qt::black)},
  };
}

// Puts the application's palette back as it was.
struct palette_kept {
  palette_kept() = default;
  palette_kept(const palette_kept&) = delete;
  palette_kept& operator=(const palette_kept&) = delete;
  ~palette_kept() { QApplication::setPalette(before); }
  QPalette before{QApplication::palette()};
};

// The application drawn in the program's own style, as it is from its start.
struct desktop_styled {
  desktop_styled() { QApplication::setStyle(runtime::desktop_style::instance()); }
  desktop_styled(const desktop_styled&) = delete;
  desktop_styled& operator=(const desktop_styled&) = delete;
  ~desktop_styled() { QApplication::setStyle(before); }
  QString before{QApplication::style()->name()};
};

// Each case in a window opened anew in every palette, drawn in the program's own style.
struct visible_focus : testing::Test {
  template <class check>
  static void in_every_palette(check run) {
    for (const desktop_palette& each : desktop_palettes()) {
      SCOPED_TRACE(each.name);
      QApplication::setPalette(each.colours);
      const test_window window;
      run(window);
    }
  }

  palette_kept kept;
  desktop_styled styled;
};

// From the middle of one of a rectangle's edges, inwards.
struct edge {
  const char* name;
  QPoint start;
  QPoint inward;
};

std::vector<edge> edges_of(const QRect& place) {
  const QPoint mid = place.center();
  return {{"top", {mid.x(), place.top()}, {0, 1}},
          {"bottom", {mid.x(), place.bottom()}, {0, -1}},
          {"left", {place.left(), mid.y()}, {1, 0}},
          {"right", {place.right(), mid.y()}, {-1, 0}}};
}

// How many pixels from the edge inwards stand out at 3:1 from both the pixel outside the
// edge and the face further in, and the least contrast among them.
std::pair<int, double> ring_at(const QImage& shot, const edge& side) {
  constexpr int face_depth = 6;
  const QColor outside = shot.pixelColor(side.start - side.inward);
  const QColor face = shot.pixelColor(side.start + face_depth * side.inward);
  int width = 0;
  double least = 21;
  for (; width < face_depth; ++width) {
    const QColor ring = shot.pixelColor(side.start + width * side.inward);
    const double stands_out = std::min(contrast(ring, outside), contrast(ring, face));
    if (stands_out < 3) break;
    least = std::min(least, stands_out);
  }
  return {width, width == 0 ? 0 : least};
}

// The colour most pixels of a part of the picture have.
QRgb commonest(const QImage& shot, const QRect& part) {
  std::map<QRgb, int> counts;
  for (int y = part.top(); y <= part.bottom(); ++y) {
    for (int x = part.left(); x <= part.right(); ++x) ++counts[shot.pixel(x, y)];
  }
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

// The colour in a part of the picture farthest in contrast from PAPER: the ink of text.
QColor farthest_from(const QImage& shot, const QRect& part, const QColor& paper) {
  QColor ink = paper;
  for (int y = part.top(); y <= part.bottom(); ++y) {
    for (int x = part.left(); x <= part.right(); ++x) {
      const QColor here = shot.pixelColor(x, y);
      if (contrast(here, paper) > contrast(ink, paper)) ink = here;
    }
  }
  return ink;
}

}  // namespace

namespace {

// Cell K, focused from the keyboard, shows a ring two pixels wide and more at 3:1 from both
// sides, and nothing else of it changes; without the focus it shows none.
void check_ring(const test_window& window, int k) {
  QWidget* client = window.gui().parts().client;
  QPushButton* cell = window.cell(k);
  const QRect place{cell->mapTo(client, QPoint{}), cell->size()};
  // Away from the board, on the result.
  window.gui().result->parts().widget->setFocus();
  const QImage unfocused = client->grab().toImage();
  cell->setFocus();
  ASSERT_TRUE(cell->hasFocus());
  const QImage focused = client->grab().toImage();
  for (const edge& side : edges_of(place)) {
    SCOPED_TRACE(side.name);
    EXPECT_GE(ring_at(focused, side).first, 2) << "pixels at 3:1 from both sides";
    EXPECT_LT(ring_at(unfocused, side).first, 2) << "no ring without the focus";
  }
  const QRect ring_band = place.adjusted(2, 2, -2, -2);
  int changed = 0;
  for (int y = place.top() - 3; y <= place.bottom() + 3; ++y) {
    for (int x = place.left() - 3; x <= place.right() + 3; ++x) {
      const bool in_ring = place.contains(x, y) && !ring_band.contains(x, y);
      if (!in_ring && focused.pixel(x, y) != unfocused.pixel(x, y)) ++changed;
    }
  }
  EXPECT_EQ(changed, 0) << "pixels changed outside the ring";
}

}  // namespace

// In every palette a focused cell shows the keyboard's focus as a ring two pixels wide and
// more, at 3:1 and more from the face inside it and the board around it; the rest of the cell
// is drawn exactly as without the focus.
TEST_F(visible_focus, a_focused_cell_shows_a_ring_two_pixels_wide_in_every_palette) {
  in_every_palette([](const test_window& window) {
    window.gui().parts().frame->setAttribute(Qt::WA_KeyboardFocusChange, true);
    check_ring(window, 5);
    SCOPED_TRACE("taken, reached by the arrows");
    window.click(5);
    ASSERT_FALSE(dynamic_cast<const runtime::push_button*>(window.cell(5))->available());
    check_ring(window, 5);
  });
}

namespace {

// The text of the highlighted item in part LIT of a picture reads on its highlight, which is
// the desktop's own where that reads, else a shade of it; the plain item in PLAIN shows none.
void check_highlight(const QImage& shown, const QRect& lit, const QRect& plain) {
  const QColor highlight{commonest(shown, lit)};
  EXPECT_NE(highlight.rgb(), commonest(shown, plain)) << "the item is highlighted";
  const QColor text = farthest_from(shown, lit, highlight);
  EXPECT_GE(contrast(text, highlight), 4.5)
      << "text " << text.name().toStdString() << " on " << highlight.name().toStdString();
  // As the application holds it, with what the palette left unset filled in.
  const QColor own = QApplication::palette().color(QPalette::Highlight);
  const QColor own_text = QApplication::palette().color(QPalette::HighlightedText);
  if (contrast(own, own_text) >= 4.5) {
    EXPECT_EQ(highlight.rgb(), own.rgb()) << "the desktop's own highlight, where it reads";
    return;
  }
  const QColor away = luminance(own_text) > luminance(own) ? Qt::black : Qt::white;
  EXPECT_GT(share_of_the_way(highlight, own, away), 0)
      << highlight.name().toStdString() << " is a shade of " << own.name().toStdString();
}

}  // namespace

// In every palette the highlighted item of an open menu, and of the menu bar, shows its text
// at 4.5:1 and more on the highlight: the desktop's own where it reads, else a shade of it.
TEST_F(visible_focus, a_highlighted_menu_items_text_reads_in_every_palette) {
  in_every_palette([](const test_window& window) {
    QMenu* dropdown = window.menu().opponent->parts().dropdown;
    dropdown->popup(window.gui().parts().frame->geometry().topLeft());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dropdown));
    const QList<QAction*> items = dropdown->actions();
    dropdown->setActiveAction(items[1]);
    {
      SCOPED_TRACE("a menu's item");
      check_highlight(dropdown->grab().toImage(),
                      dropdown->actionGeometry(items[1]).adjusted(2, 2, -2, -2),
                      dropdown->actionGeometry(items[0]).adjusted(2, 2, -2, -2));
    }
    dropdown->hide();
    QMenuBar* bar = window.gui().parts().frame->menuBar();
    const QList<QAction*> menus = bar->actions();
    bar->setActiveAction(menus[0]);
    SCOPED_TRACE("the menu bar's item");
    check_highlight(bar->grab().toImage(), bar->actionGeometry(menus[0]).adjusted(2, 2, -2, -2),
                    bar->actionGeometry(menus[1]).adjusted(2, 2, -2, -2));
    menus[0]->menu()->hide();
  });
}

namespace {

// A menu's look as the desktop's own program showed it at a font size: its items' height and
// the room round them in pixels, its popup's colour and a highlighted item's, each within 2 of
// the measured.
struct measured_menu {
  const char* name;
  const char* desktop;
  runtime::menu_look look;
  QPalette colours;
  double points;
  int item_height;
  int room;
  QRgb popup;
  QRgb highlight;
};

std::vector<measured_menu> measured_menus() {
  const QPalette fusion{QApplication::palette()};
  const QPalette breeze_light =
      kde_scheme(QColor{0xef, 0xf0, 0xf1}, Qt::white, QColor{0x23, 0x26, 0x29});
  return {
      // KMines beside the game under KWin 5.27, Breeze Light and Breeze Dark.
      {"KDE Breeze Light", "KDE", runtime::menu_look::breeze(), breeze_light, 10, 26, 4,
       qRgb(0xf4, 0xf5, 0xf5), qRgb(0xbc, 0xdf, 0xf1)},
      {"KDE Breeze Light at 20 pt", "KDE", runtime::menu_look::breeze(), breeze_light, 20, 39, 4,
       qRgb(0xf4, 0xf5, 0xf5), qRgb(0xbc, 0xdf, 0xf1)},
      {"KDE Breeze Dark", "KDE", runtime::menu_look::breeze(),
       kde_scheme(QColor{0x2a, 0x2e, 0x32}, QColor{0x1b, 0x1e, 0x20}, QColor{0xfc, 0xfc, 0xfc}), 10,
       26, 4, qRgb(0x26, 0x29, 0x2d), qRgb(0x2d, 0x51, 0x65)},
      // GNOME Calculator 43 beside the game under mutter 43, light and dark.
      {"GNOME light", "GNOME", runtime::menu_look::adwaita(), fusion, 10, 32, 7,
       qRgb(0xff, 0xff, 0xff), qRgb(0xeb, 0xeb, 0xeb)},
      {"GNOME dark", "GNOME", runtime::menu_look::adwaita(), runtime::chrome_palette::dark(), 10,
       32, 7, qRgb(0x38, 0x38, 0x38), qRgb(0x4c, 0x4c, 0x4c)},
  };
}

bool near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
         std::abs(qBlue(a) - qBlue(b)) <= 2;
}

std::string hex(QRgb colour) { return QColor{colour}.name().toStdString(); }

// The session named as a desktop's for as long as it lives: KDE's font setting scales the
// window then.
struct session_on {
  explicit session_on(const char* desktop) { qputenv("XDG_CURRENT_DESKTOP", desktop); }
  session_on(const session_on&) = delete;
  session_on& operator=(const session_on&) = delete;
  ~session_on() {
    if (before.isEmpty()) {
      qunsetenv("XDG_CURRENT_DESKTOP");
    } else {
      qputenv("XDG_CURRENT_DESKTOP", before);
    }
  }
  QByteArray before{qgetenv("XDG_CURRENT_DESKTOP")};
};

// Draws the menus in a desktop's look for as long as it lives.
struct menus_drawn_as {
  explicit menus_drawn_as(const runtime::menu_look& look) {
    runtime::desktop_style::instance()->use(look);
  }
  menus_drawn_as(const menus_drawn_as&) = delete;
  menus_drawn_as& operator=(const menus_drawn_as&) = delete;
  ~menus_drawn_as() { runtime::desktop_style::instance()->use(runtime::menu_look::of_desktop()); }
};

// The Opponent menu open with its second item highlighted, and its picture.
struct open_menu {
  explicit open_menu(const test_window& window)
      : dropdown{window.menu().opponent->parts().dropdown}, items{dropdown->actions()} {
    dropdown->popup(window.gui().parts().frame->geometry().topLeft());
    if (!QTest::qWaitForWindowExposed(dropdown)) ADD_FAILURE() << "the menu never showed";
    dropdown->setActiveAction(items[1]);
    shot = dropdown->grab().toImage();
  }
  open_menu(const open_menu&) = delete;
  open_menu& operator=(const open_menu&) = delete;
  ~open_menu() { dropdown->hide(); }

  QRect inside(int k) const { return dropdown->actionGeometry(items[k]).adjusted(4, 4, -4, -4); }

  QMenu* dropdown;
  QList<QAction*> items;
  QImage shot;
};

}  // namespace

// On KDE and GNOME a menu is drawn as the desktop's own programs draw theirs: items of their
// height and room, the popup in their colour, and a highlighted item tinted as theirs is, its
// text in the text's own colour.
TEST_F(visible_focus, menus_are_drawn_as_the_desktops_own_programs_draw_them) {
  const QFont usual = QApplication::font();
  for (const measured_menu& each : measured_menus()) {
    SCOPED_TRACE(each.name);
    QApplication::setPalette(each.colours);
    // The font the programs were measured in, of the family fontconfig gave them.
    QFont measured{QStringLiteral("DejaVu Sans")};
    measured.setPointSizeF(each.points);
    QApplication::setFont(measured);
    const session_on desktop{each.desktop};
    const menus_drawn_as drawn{each.look};
    const test_window window;
    const open_menu menu{window};
    for (QAction* item : menu.items) {
      EXPECT_EQ(menu.dropdown->actionGeometry(item).height(), each.item_height);
    }
    const QRect first = menu.dropdown->actionGeometry(menu.items[0]);
    EXPECT_EQ(first.topLeft(), QPoint(each.room, each.room)) << "the room round the items";
    const QRgb popup = menu.shot.pixel(2, menu.shot.height() / 2);
    EXPECT_TRUE(near(popup, each.popup)) << "popup " << hex(popup);
    const QRgb lit = commonest(menu.shot, menu.inside(1));
    EXPECT_TRUE(near(lit, each.highlight)) << "highlight " << hex(lit);
    const QColor text = farthest_from(menu.shot, menu.inside(1), QColor{lit});
    EXPECT_EQ(text.rgb(), farthest_from(menu.shot, menu.inside(2), QColor{popup}).rgb())
        << "the highlighted text keeps the text's colour";
  }
  QApplication::setFont(usual);
}

// In every palette and every desktop's look a highlighted item stands out from the others and
// its text reads on it at 4.5:1; at KDE's largest font no item cuts its text.
TEST_F(visible_focus, every_desktops_menus_read_in_every_palette) {
  for (const runtime::menu_look& look :
       {runtime::menu_look::base_style(), runtime::menu_look::breeze(),
        runtime::menu_look::adwaita()}) {
    const menus_drawn_as drawn{look};
    in_every_palette([](const test_window& window) {
      const open_menu menu{window};
      const QColor lit{commonest(menu.shot, menu.inside(1))};
      EXPECT_NE(lit.rgb(), commonest(menu.shot, menu.inside(2))) << "the item is highlighted";
      const QColor text = farthest_from(menu.shot, menu.inside(1), lit);
      EXPECT_GE(contrast(text, lit), 4.5)
          << "text " << text.name().toStdString() << " on " << lit.name().toStdString();
    });
    const QFont usual = QApplication::font();
    QFont large = usual;
    large.setPointSizeF(26);
    QApplication::setFont(large);
    {
      const test_window window;
      const open_menu menu{window};
      const QFontMetrics metrics{menu.dropdown->font()};
      for (QAction* item : menu.items) {
        const QRect place = menu.dropdown->actionGeometry(item);
        EXPECT_GE(place.height(), metrics.height()) << item->text().toStdString();
        EXPECT_GE(place.width(), metrics.horizontalAdvance(item->text().remove('&')))
            << item->text().toStdString();
      }
    }
    QApplication::setFont(usual);
  }
}

namespace {

// What marks a cell's edge, from the middle of one side: the most any of its three outermost
// pixels stands out from what lies just outside, the board or the neighbouring cell's face.
double edge_contrast(const QImage& shot, const edge& side) {
  const QColor outside = shot.pixelColor(side.start - 4 * side.inward);
  double most = 1;
  for (int depth = 0; depth < 3; ++depth) {
    most = std::max(most, contrast(shot.pixelColor(side.start + depth * side.inward), outside));
  }
  return most;
}

// A taken cell's mark: its ink, the pixel of the cell's middle farthest from the face beside
// it, against the face at either side of each row the mark crosses; the least of these.
double mark_contrast(const QImage& shot, const QRect& place) {
  const QRect middle{place.left() + place.width() / 4, place.top() + place.height() / 4,
                     place.width() / 2, place.height() / 2};
  const QColor face = shot.pixelColor(place.left() + 4, place.center().y());
  const QColor ink = farthest_from(shot, middle, face);
  double least = 21;
  for (int y = middle.top(); y <= middle.bottom(); ++y) {
    for (const int x : {place.left() + 4, place.right() - 4}) {
      least = std::min(least, contrast(ink, shot.pixelColor(x, y)));
    }
  }
  return least;
}

}  // namespace

// In every palette each cell's edge stands out at 3:1 from the board and its neighbours, and a
// taken cell's mark reads at 7:1 on its face, before the game is decided and after.
TEST_F(visible_focus, the_cells_edges_and_marks_stand_out_in_every_palette) {
  in_every_palette([](const test_window& window) {
    QWidget* client = window.gui().parts().client;
    const auto place_of = [&](int k) {
      return QRect{window.cell(k)->mapTo(client, QPoint{}), window.cell(k)->size()};
    };
    const auto check_edges = [&](const QImage& shot) {
      for (int k = 1; k <= 9; ++k) {
        for (const edge& side : edges_of(place_of(k))) {
          EXPECT_GE(edge_contrast(shot, side), 3.0) << "cell " << k << ", " << side.name;
        }
      }
    };
    {
      SCOPED_TRACE("free");
      check_edges(client->grab().toImage());
    }
    for (int k : {5, 1, 3}) window.click(k);
    const QImage playing = client->grab().toImage();
    {
      SCOPED_TRACE("playing");
      check_edges(playing);
    }
    for (int k : {5, 1, 3}) EXPECT_GE(mark_contrast(playing, place_of(k)), 7.0) << "cell " << k;
    for (int k : {2, 7}) window.click(k);
    ASSERT_FALSE(window.result_text().empty()) << "X has won";
    const QImage decided = client->grab().toImage();
    SCOPED_TRACE("decided");
    check_edges(decided);
    for (int k : {5, 1, 3, 2, 7})
      EXPECT_GE(mark_contrast(decided, place_of(k)), 7.0) << "cell " << k;
  });
}
