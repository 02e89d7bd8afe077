// Every run-time error the program can meet, through the real event path: the error is raised
// and reported, the event stops where it was, and the next event runs as usual.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <algorithm>
#include <functional>
#include <string>

#include "game/karrow_game.h"
#include "player/karrow_computer.h"
#include "runtime/dispatch.h"
#include "runtime/lifecycle.h"
#include "runtime/menuitem.h"
#include "support/window_fixture.h"
#include "ui/karrow_mainmenu.h"

namespace {

// Runs one event and returns what was reported on standard error; checks that a message box
// in front of the user said the same, and that closing it frees it.
std::string reported(const std::function<void()>& event) {
  // The capture has to surround the event alone, so that the text holds this event's report and
  // nothing from the checks below.
  testing::internal::CaptureStderr();
  event();
  std::string text = testing::internal::GetCapturedStderr();
  int boxes = 0;
  for (QPointer<QMessageBox> box : message_boxes()) {
    ++boxes;
    EXPECT_TRUE(box->isVisible()) << "the box is shown, not only made";
    EXPECT_EQ(box->windowTitle(), "Karrow");
    // Standard error's line starts with the program's name; the box puts a heading and a
    // blank line before the same text.
    const std::string line = text.substr(std::min(text.size(), std::size_t{24}));
    // The prefix is 24 characters long, counting the space after the last colon. The smaller of
    // the two lengths above keeps substr from throwing when the report is shorter than that.
    EXPECT_EQ(text.substr(0, 24), "karrow: run-time error: ");
    // The report on standard error ends with a line break and the box text does not, so one is
    // added before comparing.
    EXPECT_EQ(box->text().toStdString() + "\n", "Run-time error\n\n" + line);
    box->close();
    // Closing only posts the deletion, and no event loop runs here to deliver it, so it is sent by
    // hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull()) << "a closed box is freed";
    // Does nothing when the box is already freed, since the QPointer is then null; otherwise it
    // keeps a leftover box from being counted in the next call.
    delete box;
  }
  EXPECT_EQ(boxes, text.empty() ? 0 : 1) << "one message box for each report";
  return text;
}

const std::string null_reference = "Null object reference";

}  // namespace

TEST(errors, a_click_with_no_game_stops_after_disabling_the_button) {
  test_window window;
  // Held so that the same game can be put back after removegame has cleared the window's link to
  // it.
  const auto game = window.gui().game;
  window.gui().removegame();
  EXPECT_EQ(
      reported([&] { window.click(5); }),
      "karrow: run-time error: Null object reference in the clicked event of commandbutton\n");
  // The 0 in fifth place is the clicked button: it was disabled before the game was asked for, and
  // that change is not undone by the error.
  EXPECT_EQ(window.enabled(), "111101111") << "step 3 ran, step 4 did not";
  EXPECT_EQ(window.marks(), std::string(9, ' '));
  window.gui().setgame(game);
  window.click(1);
  EXPECT_EQ(window.marks(), "X        ") << "the next event runs as usual";
}

TEST(errors, a_click_with_no_computer_still_records_the_move) {
  test_window window;
  const auto computer = window.gui().computer;
  window.gui().removecomputer();
  EXPECT_NE(reported([&] { window.click(5); }).find(null_reference), std::string::npos);
  // The game marks the cell and counts the turn before the computer is called, so the missing
  // computer costs its answer but not the user's move.
  EXPECT_EQ(window.marks(), "    X    ");
  EXPECT_EQ(window.game().turnnumber, 1);
  const std::string report = reported([&] { window.press('N'); });
  EXPECT_NE(report.find("clicked event of menuitem"), std::string::npos) << report;
  EXPECT_EQ(window.marks(), std::string(9, ' ')) << "the new game started before the error";
  window.gui().setcomputer(computer);
  window.click(2);
  EXPECT_EQ(window.marks(), " X       ");
}

TEST(errors, a_game_without_its_window_fails_only_where_it_needs_it) {
  test_window window;
  window.game().gui = nullptr;
  EXPECT_EQ(reported([&] { window.click(1); }), "") << "an undecided move needs no window";
  EXPECT_NE(reported([&] { window.press('N'); }).find(null_reference), std::string::npos);
  // The turn is reset before the window is needed to clear the board, so after the error the count
  // is 0 while the X from the first click is still shown.
  EXPECT_EQ(window.game().turnnumber, 0) << "startgame stopped after resetting the turn";
  EXPECT_EQ(window.marks(), "X        ");
  window.game().gui = window.window;
  window.press('N');
  EXPECT_EQ(window.marks(), std::string(9, ' '));
}

TEST(errors, a_menu_not_attached_to_a_window_moves_its_check_marks_then_stops) {
  test_window window;
  const auto loose = runtime::create<karrow_mainmenu>();
  // Dispatching the event directly takes the same path as a user's choice, without needing a
  // window to show this menu.
  const std::string report = reported([&] { runtime::dispatch(*loose->computer_x, "clicked"); });
  EXPECT_NE(report.find(null_reference), std::string::npos) << report;
  EXPECT_TRUE(loose->computer_x->checked()) << "check marks already changed stay changed";
  EXPECT_FALSE(loose->human->checked());
  // The loose menu knows no window, so the computer of the window that happens to be open must
  // keep its empty id.
  EXPECT_EQ(window.computer().id, "");
  runtime::destroy(loose);
  window.press('X');
  EXPECT_EQ(window.marks(), "X        ");
}

TEST(errors, cells_off_the_board_and_an_empty_players_string) {
  test_window window;
  EXPECT_TRUE(window.gui().getcellbutton(10).isnull());
  EXPECT_TRUE(window.gui().getcellbutton(0).isnull());
  // Called directly, these methods would throw into the test. Running them as an event lets
  // dispatch catch the error and turn it into a report.
  const auto stop = [&](const std::function<void()>& action) {
    return reported([&] { runtime::dispatch(window.gui(), "test", action); });
  };
  EXPECT_NE(stop([&] { window.gui().cellbuttonclick(10); }).find(null_reference),
            std::string::npos);
  EXPECT_NE(stop([&] { window.game().selectcell(10); }).find(null_reference), std::string::npos);
  EXPECT_EQ(window.game().turnnumber, 0);
  window.game().players = "";
  const std::string report = reported([&] { window.click(3); });
  EXPECT_NE(report.find("Numeric error"), std::string::npos) << report;
  // Cell 3 stays disabled by the failed click, but the turn did not advance: the next click, on
  // cell 4, still gets X.
  EXPECT_EQ(window.enabled(), "110111111");
  window.game().players = "XO";
  window.click(4);
  EXPECT_EQ(window.marks(), "   X     ");
}

// A reference kept to a destroyed computer used to reach freed memory.
TEST(errors, a_stale_reference_to_a_destroyed_object_is_an_error_not_a_crash) {
  test_window window;
  const runtime::ref<karrow_computer> stale = window.gui().computer;
  runtime::destroy(stale);
  EXPECT_TRUE(window.gui().computer.isnull()) << "its destructor unlinked it";
  // The destructor has just cleared this link, so the stale reference is put back by hand to make
  // the window meet a destroyed computer.
  window.gui().computer = stale;
  EXPECT_NE(reported([&] { window.click(5); }).find(null_reference), std::string::npos);
  EXPECT_EQ(window.marks(), "    X    ");
  EXPECT_NE(reported([&] { window.press('O'); }).find(null_reference), std::string::npos);
  // The check mark moves before the computer is used, so it stays on the new choice although the
  // event failed.
  EXPECT_EQ(window.checked_opponent(), "computer_o");
  const auto computer = runtime::create<karrow_computer>();
  computer->setgame(window.gui().game);
  window.gui().setcomputer(computer);
  window.press('O');
  // The X in cell 5 is from the click that failed after recording its move. It is therefore O's
  // turn, and choosing O makes the new computer play cell 1 straight away.
  EXPECT_EQ(window.marks(), "O   X    ") << "a working computer answers at once";
  // The test created this computer, so it unlinks it from the window and then destroys it itself.
  window.gui().removecomputer();
  runtime::destroy(computer);
}
