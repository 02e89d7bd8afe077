// The runtime's object services: life cycle, checked references, events by name, the
// dispatch point, integers, any values and layout units.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/commandline.h"
#include "collections/dictelement.h"
#include "runtime/any.h"
#include "runtime/commandbutton.h"
#include "runtime/dispatch.h"
#include "runtime/groupbox.h"
#include "runtime/integer.h"
#include "runtime/lifecycle.h"
#include "runtime/menu.h"
#include "runtime/menuitem.h"
#include "runtime/nonvisualobject.h"
#include "runtime/qt/contrast.h"
#include "runtime/qt/toolkit.h"
#include "runtime/statictext.h"
#include "runtime/units.h"
#include "runtime/window.h"
#include "support/error_of.h"
#include "support/window_fixture.h"

using runtime::any;
using runtime::integer;
using runtime::ref;
using runtime::runtimeerror;

namespace {

// What the recorders did, in order.
std::vector<std::string>& journal() {
  // Built at the first call and shared by the whole test program, so a test clears it just before
  // the steps whose entries it compares; entries from creating or destroying objects would
  // otherwise stay in front.
  static std::vector<std::string> entries;
  return entries;
}

// Writes an entry as an event name arrives and another as a script runs. A constructor event thus
// leaves "event constructor" and then "constructor", while a name without a script leaves the
// first entry alone.
class recorder : public runtime::nonvisualobject {
 public:
  // The fail event counts on this being null, which it is from the start.
  ref<recorder> partner;

 protected:
  void constructor() override { journal().emplace_back("constructor"); }
  void destructor() override { journal().emplace_back("destructor"); }
  bool run_event(std::string_view name) override {
    journal().push_back("event " + std::string{name});
    // The throw leaves before the return is reached. With a partner set, the assignment would
    // succeed and fail would count as an event that ran.
    if (name == "fail") partner->partner = nullptr;  // partner is null: a run-time error
    return name == "fail" || runtime::nonvisualobject::run_event(name);
  }
};

// Destroys itself once more from its own destructor.
class self_destroyer : public runtime::nonvisualobject {
 protected:
  // The second destroy starts while the first is still running this script, so its error travels
  // out through the first one to the test.
  void destructor() override { runtime::destroy(runtime::self_ref(this)); }
};

// Counts the close events it runs, and runs what a test asks for inside them.
class recording_window : public runtime::window {
 public:
  // Counts runs of the close script, not requests to close, so two requests for one window can
  // still leave it at 1.
  int closes{0};
  // May stay empty, in which case the close script just counts.
  std::function<void()> while_closing;

 protected:
  void close() override {
    // Counted before the callback, so code running inside the close already sees this run in the
    // count.
    ++closes;
    if (while_closing) while_closing();
  }
};

// A command button whose constructor and destructor scripts record that they ran.
class recording_button : public runtime::commandbutton {
 protected:
  // Unlike recorder, this class leaves run_event alone, so its journal holds no "event" entries,
  // just the lines of the two scripts.
  void constructor() override { journal().emplace_back("button constructor"); }
  void destructor() override { journal().emplace_back("button destructor"); }
};

// An event that fails with an exception of the standard library's, not the runtime's.
class throwing_object : public runtime::nonvisualobject {
 protected:
  bool run_event(std::string_view name) override {
    // Other names go on to the base class, which keeps the object's ordinary events working.
    if (name == "index") throw std::out_of_range{"cell 12 is off the board"};
    return runtime::nonvisualobject::run_event(name);
  }
};

// A recording window opened as the application opens one, with its frame as set before.
ref<recording_window> opened(const std::function<void(runtime::window&)>& frame = {}) {
  // The callback runs between creation and opening, so the frame is built from the values it sets.
  // An empty callback is skipped. The caller ends the window with forget().
  ref<recording_window> shown = runtime::create<recording_window>();
  if (frame) frame(*shown);
  runtime::open_window(shown);
  return shown;
}

// Undoes opened(): takes the window off the list of open windows, then destroys it. The list entry
// goes first so that the list is not left with a stale reference; a window no longer on the list
// makes the erase a no-op.
void forget(const ref<recording_window>& shown) {
  std::erase(runtime::open_windows(), shown);
  runtime::destroy(shown);
}

// Deletes at once instead of through deleteLater, so no box is left for a later test that expects
// message_boxes() to be empty.
void close_message_boxes() {
  for (QMessageBox* box : message_boxes()) delete box;
}

}  // namespace

TEST(lifecycle, create_runs_constructor_and_destroy_runs_destructor_by_name) {
  journal().clear();
  const ref<recorder> object = runtime::create<recorder>();
  // Creation sends the create event, and the constructor event comes out of handling it, again by
  // name. That is why two event entries stand before the script's own.
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"event create", "event constructor", "constructor"}));
  journal().clear();
  runtime::destroy(object);
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"event destroy", "event destructor", "destructor"}));
}

TEST(lifecycle, triggerevent_runs_a_named_event_and_reports_an_unknown_one) {
  const ref<recorder> object = runtime::create<recorder>();
  journal().clear();
  // The result is 1 when the event ran and -1 when nobody knew the name. The unknown name still
  // passes through run_event, which is why it leaves an entry but no script line.
  EXPECT_EQ(object->triggerevent("constructor"), 1);
  EXPECT_EQ(object->triggerevent("nosuchevent"), -1);
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"event constructor", "constructor", "event nosuchevent"}));
  runtime::destroy(object);
}

TEST(lifecycle, creation_by_class_name_knows_dictelement_and_refuses_others) {
  // Creation by name gives a reference to the common base, so the cast is what shows which class
  // was really made.
  const ref<runtime::powerobject> element = runtime::create("dictelement");
  EXPECT_TRUE(runtime::ref_cast<dictelement>(element));
  runtime::destroy(element);
  // One helper gives the kind of the error and the other its text, so the failing creation runs
  // once for each.
  EXPECT_EQ(error_of([] { runtime::create("nosuchclass"); }), runtimeerror::kind::creation);
  EXPECT_EQ(error_text_of([] { runtime::create("nosuchclass"); }),
            "Failed to create object: no class nosuchclass");
}

// A stale reference once reached freed memory; now every use of it is a run-time error.
TEST(references, a_destroyed_object_reached_through_a_stale_reference_throws) {
  const ref<recorder> object = runtime::create<recorder>();
  // Both references share one life record, so destroying through the first is seen through the
  // second.
  const ref<recorder> copy = object;
  runtime::destroy(object);
  // Stale is a state apart from null: the copy still refers to something, but that something is no
  // longer alive. Code that checks isnull() alone would take it for usable.
  EXPECT_FALSE(copy.isvalid());
  EXPECT_FALSE(copy.isnull());
  EXPECT_EQ(error_of([&] { copy->partner = nullptr; }), runtimeerror::kind::nullobjectreference);
  EXPECT_EQ(error_of([&] { runtime::destroy(copy); }), runtimeerror::kind::nullobjectreference);
}

TEST(lifecycle, a_second_destroy_from_inside_the_destroy_is_an_error_and_frees_once) {
  const ref<self_destroyer> object = runtime::create<self_destroyer>();
  // The error of the inner destroy comes out of the outer one, and the object is gone all the
  // same. No further destroy follows, as it would throw again.
  EXPECT_EQ(error_text_of([&] { runtime::destroy(object); }), "Null object reference: destroyed");
  EXPECT_FALSE(object.isvalid());
}

// Every reference gives back its hold on the life record, so the record goes with the last.
TEST(references, copies_moves_and_casts_hold_the_life_record_only_while_they_live) {
  const ref<recorder> object = runtime::create<recorder>();
  // A plain pointer that holds nothing itself. It may be read here because object keeps the record
  // alive through both counts.
  const runtime::lifetime* life = object->life();
  // Taken as a starting point, so the checks below don't depend on how many holds a fresh object
  // has.
  const int held = life->holders;
  {
    const ref<recorder> copy = object;  // NOLINT(performance-unnecessary-copy-initialization)
    ref<recorder> assigned;
    assigned = copy;
    const ref<runtime::powerobject> widened = copy;
    const ref<recorder> cast = runtime::ref_cast<recorder>(widened);
    // The move hands over the hold of assigned instead of adding one. Five references are declared
    // in this block, but the moved-from one holds nothing, which leaves four more than before.
    ref<recorder> moved = std::move(assigned);
    EXPECT_EQ(life->holders, held + 4);
  }
  EXPECT_EQ(life->holders, held);
  runtime::destroy(object);
  // A cast does not throw on a stale reference as a use does; it answers with null, even for the
  // object's own class.
  EXPECT_TRUE(runtime::ref_cast<recorder>(object).isnull()) << "a destroyed object casts to null";
  EXPECT_TRUE(runtime::ref_cast<dictelement>(object).isnull());
}

TEST(references, a_null_reference_throws_on_use_and_casts_stay_null) {
  const ref<recorder> nothing;
  EXPECT_TRUE(nothing.isnull());
  EXPECT_EQ(error_of([&] { nothing->partner = nullptr; }), runtimeerror::kind::nullobjectreference);
  EXPECT_TRUE(runtime::ref_cast<dictelement>(nothing).isnull());
  const ref<recorder> object = runtime::create<recorder>();
  EXPECT_TRUE(runtime::ref_cast<dictelement>(object).isnull()) << "a recorder is no dictelement";
  // References of different static types are equal when they refer to the same object.
  EXPECT_TRUE(runtime::ref_cast<runtime::powerobject>(object) == object);
  runtime::destroy(object);
}

// A window shows its controls and its menu but never frees them: that is their own destroy's
// job. One left alive by a window class, or a menu the window stopped showing, must not be
// freed along with the window's frame and then again by its own destroy.
TEST(ownership, a_window_hands_back_what_is_still_alive_instead_of_freeing_it) {
  const ref<runtime::window> shown = runtime::create<runtime::window>();
  const ref<runtime::commandbutton> button = runtime::create<runtime::commandbutton>();
  const ref<runtime::menu> first = runtime::create<runtime::menu>();
  const ref<runtime::menu> second = runtime::create<runtime::menu>();
  shown->setcontrol({button});
  // The second changemenu takes the first menu off the window, so one menu is tested as replaced
  // and the other as still shown when the window goes.
  shown->changemenu(first);
  shown->changemenu(second);
  // No event loop runs here, so whatever was queued with deleteLater has to be carried out by
  // hand. Without this a wrongly queued delete would go unnoticed until after the checks.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  runtime::destroy(shown);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(button.isvalid());
  // A Qt parent deletes its children, so having no parent is what proves that the widget was
  // handed back before the frame went.
  EXPECT_EQ(button->parts().widget->parent(), nullptr);
  EXPECT_EQ(first->parts().bar->parent(), nullptr);
  EXPECT_EQ(second->parts().bar->parent(), nullptr);
  EXPECT_TRUE(second->parentwindow().isnull());
  // These would free the widgets a second time if the window had taken them along.
  runtime::destroy(button);
  runtime::destroy(first);
  runtime::destroy(second);
}

TEST(windows, run_their_close_event_once_however_they_are_closed) {
  struct row {
    const char* how;
    std::function<void(runtime::window&)> close;
  };
  // Closes the Qt frame directly, which goes through Qt's close event as the desktop's close
  // button does, and not through close_window().
  const auto by_the_desktop = [](runtime::window& shown) { shown.parts().frame->close(); };
  const std::vector<row> table{
      {"by the program, twice",
       [](runtime::window& shown) {
         shown.close_window();
         shown.close_window();
       }},
      {"by the desktop", by_the_desktop},
      {"by the desktop, then by the program",
       [&](runtime::window& shown) {
         by_the_desktop(shown);
         shown.close_window();
       }},
  };
  // A fresh window for each way of closing, so that the count starts at 0 every time.
  for (const row& each : table) {
    SCOPED_TRACE(each.how);
    const ref<recording_window> shown = opened();
    ASSERT_TRUE(shown->is_open());
    each.close(*shown);
    EXPECT_EQ(shown->closes, 1);
    EXPECT_FALSE(shown->is_open());
    forget(shown);
  }
}

TEST(windows, the_frame_offers_what_the_window_asks_for) {
  struct row {
    bool controlmenu{};
    bool minbox{};
    bool maxbox{};
    Qt::WindowFlags offered;
  };
  // Used as a mask below, because windowFlags() also carries the window type and other hints that
  // this test has no say in.
  const Qt::WindowFlags asked = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
  // The control menu brings two hints, the system menu and the close button, while the other two
  // settings bring one each. With all three off, nothing of the mask is left.
  for (const row& each :
       {row{true, true, true, asked},
        row{true, false, true,
            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint},
        row{false, false, false, {}}}) {
    SCOPED_TRACE(testing::Message() << each.controlmenu << each.minbox << each.maxbox);
    const ref<recording_window> shown = opened([&](runtime::window& frame) {
      frame.controlmenu = each.controlmenu;
      frame.minbox = each.minbox;
      frame.maxbox = each.maxbox;
    });
    EXPECT_EQ(shown->parts().frame->windowFlags() & asked, each.offered);
    forget(shown);
  }
}

// Tab follows the tab order; controls with the same one keep the order of the control list.
TEST(windows, tab_order_sorts_by_taborder_and_keeps_the_list_order_among_equals) {
  std::vector<ref<runtime::commandbutton>> buttons;
  // Button 3 has order 0 and is no stop. Buttons 1, 2 and 4 share order 10 and come in list order,
  // then button 0 with order 20, which gives 1, 2, 4, 0.
  for (const int order : {20, 10, 10, 0, 10}) {
    buttons.push_back(runtime::create<runtime::commandbutton>());
    buttons.back()->settaborder(integer(order));
  }
  const ref<recording_window> shown = opened();
  shown->setcontrol({buttons.begin(), buttons.end()});
  // The focus chain holds every widget; Tab stops at those that take the focus by Tab.
  std::vector<int> stops;
  const QWidget* first = buttons[1]->parts().widget;
  // The chain is a ring, so the starting point decides where the list of stops begins. Button 1 is
  // the first one expected.
  const QWidget* each = first;
  do {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const QWidget* widget = buttons[i]->parts().widget;
      // Tab focus is one bit of the policy, set in the strong and wheel policies as well, so it is
      // tested with a mask and not by equality.
      if (widget == each && (widget->focusPolicy() & Qt::TabFocus) != 0) stops.push_back(int(i));
    }
    // The walk ends when it is back at its start; the limit of ten stops bounds it should the same
    // buttons keep coming round.
    each = each->nextInFocusChain();
  } while (each != first && stops.size() < 10);
  EXPECT_EQ(stops, (std::vector<int>{1, 2, 4, 0})) << "no stop for the button without an order";
  for (const auto& button : buttons) runtime::destroy(button);
  forget(shown);
}

TEST(menus, an_item_runs_its_click_and_passes_every_other_event_on) {
  const ref<runtime::menuitem> item = runtime::create<runtime::menuitem>();
  int clicks = 0;
  // Captures a local by reference, which holds because the item is destroyed before this test
  // returns.
  item->clicked = [&] { ++clicks; };
  EXPECT_EQ(item->triggerevent("clicked"), 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(item->triggerevent("constructor"), 1) << "an event every object has";
  EXPECT_EQ(item->triggerevent("nosuchevent"), -1);
  runtime::destroy(item);
}

TEST(dispatch, an_error_inside_an_event_is_reported_and_the_next_event_still_runs) {
  const ref<recorder> object = runtime::create<recorder>();
  journal().clear();
  // Catches the report for the checks below and keeps it out of the test output. It has to start
  // before the dispatch that writes it.
  testing::internal::CaptureStderr();
  // The exception does not leave dispatch; false is all the caller gets.
  EXPECT_FALSE(runtime::dispatch(*object, "fail"));
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("Null object reference"), std::string::npos) << report;
  EXPECT_NE(report.find("fail event of recorder"), std::string::npos) << report;
  const std::vector<QMessageBox*> boxes = message_boxes();
  EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const QMessageBox* box) {
    return box->text().contains("Null object reference");
  })) << "the error is also shown in a message box";
  close_message_boxes();

  // The same object takes its next event normally, so the failure has left neither it nor the
  // dispatch point blocked.
  EXPECT_TRUE(runtime::dispatch(*object, "constructor"));
  EXPECT_EQ(journal().back(), "constructor");
  runtime::destroy(object);
}

TEST(dispatch, input_from_a_window_stops_once_its_close_has_begun) {
  const ref<recording_window> shown = opened();
  const ref<runtime::commandbutton> button = runtime::create<runtime::commandbutton>();
  // Never given to a window; it serves at the end to show that input is stopped by a closing
  // window and not everywhere.
  const ref<runtime::commandbutton> loose = runtime::create<runtime::commandbutton>();
  const ref<runtime::menu> bar = runtime::create<runtime::menu>();
  const ref<runtime::menuitem> item = runtime::create<runtime::menuitem>();
  int clicks = 0;
  int commands = 0;
  int loose_clicks = 0;
  button->clicked = [&] { ++clicks; };
  loose->clicked = [&] { ++loose_clicks; };
  item->clicked = [&] { ++commands; };
  bar->setitem({item});
  shown->setcontrol({button});
  shown->changemenu(bar);
  struct row {
    const char* how;
    std::function<void()> give;
    // Points at the live counter, so that it can be read before and after the input is given.
    const int* count;
  };
  QWidget* widget = button->parts().widget;
  // Every way input reaches the program: a click, a key on the focused button, a menu command
  // (its shortcut ends in the same action).
  const std::vector<row> input{
      {"a click", [&] { QTest::mouseClick(widget, Qt::LeftButton); }, &clicks},
      {"Space", [&] { QTest::keyClick(widget, Qt::Key_Space); }, &clicks},
      {"a menu command", [&] { item->parts().command->trigger(); }, &commands},
  };
  // Gives every input in turn and returns the names of those whose counter moved. It can be called
  // again at any stage, since it compares each counter with its value just before the input and
  // not with zero.
  const auto reached = [&] {
    std::vector<std::string> hits;
    for (const row& each : input) {
      const int before = *each.count;
      each.give();
      if (*each.count != before) hits.emplace_back(each.how);
    }
    return hits;
  };
  const std::vector<std::string> all{"a click", "Space", "a menu command"};
  EXPECT_EQ(reached(), all) << "an open window's input reaches the program";
  // Starts out full, so the check for an empty list also fails if the close event never runs the
  // callback.
  std::vector<std::string> while_closing = all;
  // Runs reached() from inside the close script, when the close has begun but the frame's close()
  // has not yet returned.
  shown->while_closing = [&] { while_closing = reached(); };
  testing::internal::CaptureStderr();
  shown->parts().frame->close();
  EXPECT_EQ(while_closing, std::vector<std::string>{}) << "from the close event on";
  // The same input once more, after the close has finished and while the button, the menu and the
  // window still exist.
  EXPECT_EQ(reached(), std::vector<std::string>{}) << "queued behind the close";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "dropped, not reported";
  EXPECT_TRUE(message_boxes().empty());
  loose->parts().widget->show();
  QTest::mouseClick(loose->parts().widget, Qt::LeftButton);
  EXPECT_EQ(loose_clicks, 1) << "a button in no window has no close to wait for";
  // The window goes while its button and menu are alive; it hands them back, so they are destroyed
  // on their own afterwards.
  forget(shown);
  for (const auto& each : {button, loose}) runtime::destroy(each);
  runtime::destroy(bar);
  runtime::destroy(item);
}

TEST(integers, arithmetic_wraps_at_sixteen_bits_and_modulo_by_zero_is_an_error) {
  integer top = std::numeric_limits<integer>::max();
  // 32767 + 1 is 32768, and the cast back to sixteen bits turns that into -32768.
  top = static_cast<integer>(top + 1);
  EXPECT_EQ(top, -32768);
  EXPECT_EQ(runtime::mod(7, 3), 1);
  // The remainder takes the sign of the first operand: -7 is -2 times 3 with -1 left over, not -3
  // times 3 with 2 left over.
  EXPECT_EQ(runtime::mod(-7, 3), -1);
  EXPECT_EQ(runtime::abs(-3), 3);
  // Reported as a run-time error, since a plain C++ remainder by zero is undefined.
  EXPECT_EQ(error_of([] { runtime::mod(1, 0); }), runtimeerror::kind::numeric);
  EXPECT_EQ(error_text_of([] { runtime::mod(1, 0); }), "Numeric error: modulo by zero");
}

TEST(any_values, equality_is_true_false_or_null) {
  struct row {
    any left;
    any right;
    std::optional<bool> expected;
  };
  // A null on either side gives null, even against another null. Values of different types are
  // unequal without any conversion, so 1 is not "1", and text is compared by case and in full.
  // Zero is an ordinary value and not a null.
  const std::vector<row> table{
      {any{}, any{}, std::nullopt}, {any{}, any{1}, std::nullopt}, {any{"N"}, any{}, std::nullopt},
      {any{1}, any{1}, true},       {any{1}, any{2}, false},       {any{"N"}, any{"N"}, true},
      {any{"N"}, any{"n"}, false},  {any{"N"}, any{"NE"}, false},  {any{1}, any{"1"}, false},
      {any{0}, any{0}, true},
  };
  for (const row& each : table) {
    SCOPED_TRACE(each.left.describe() + " = " + each.right.describe());
    EXPECT_EQ(equals(each.left, each.right), each.expected);
  }
}

TEST(units, layout_units_map_to_pixels_at_96_dpi) {
  // The pixel counts below hold for 96 dpi alone, so on another screen the test stops here instead
  // of failing row by row.
  ASSERT_DOUBLE_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
  struct row {
    integer units;
    int across;
    int down;
  };
  // The rows agree with 7/32 of a pixel per unit across and 1/4 down, rounded to the nearest. For
  // 142 units that is 31.06 across, so 31, and 35.5 down, so 36.
  for (const row& each : {row{0, 0, 0}, row{142, 31, 36}, row{270, 59, 68}, row{1098, 240, 275},
                          row{1241, 271, 310}, row{193, 42, 48}, row{185, 40, 46}}) {
    SCOPED_TRACE(std::to_string(each.units) + " units");
    EXPECT_EQ(runtime::units_to_pixels_x(each.units), each.across);
    EXPECT_EQ(runtime::units_to_pixels_y(each.units), each.down);
  }
}

TEST(commandline, the_tail_holds_the_arguments_but_never_the_program_name) {
  struct row {
    std::vector<const char*> argv;
    std::string tail;
  };
  // The program's path may hold a space. Cutting a joined line at its first space would leave
  // "games/karrow" in the tail, so the first argument has to be dropped as a whole.
  const std::vector<row> table{
      {{"karrow"}, ""},
      {{"/usr/games/karrow", "-style", "windows"}, "-style windows"},
      {{"/opt/my games/karrow", "x"}, "x"},
      {{"/opt/my games/karrow"}, ""},
  };
  for (const row& each : table) {
    std::string words;
    // The brackets show in a failure message where one argument ends and the next begins.
    for (const char* word : each.argv) words += std::string{"["} + word + "]";
    SCOPED_TRACE(words);
    // The vector has no null pointer after its last word, so the count is what marks the end of
    // the arguments.
    EXPECT_EQ(command_line_tail(int(each.argv.size()), each.argv.data()), each.tail);
  }
}

// Contrast ratios against values worked out from WCAG 2's definitions and published with it
// or by common checkers.
TEST(contrast, ratios_match_the_known_ones) {
  struct row {
    const char* ink;
    const char* ground;
    double ratio;
  };
  // The ends of the scale are 21 for black on white, (1 + 0.05) / (0 + 0.05), and 1 for a colour
  // on itself. Red has a luminance of 0.2126, so on white it gives 1.05 / 0.2626, about 4.00.
  const std::vector<row> table{
      {"#000000", "#ffffff", 21.0},  {"#ffffff", "#ffffff", 1.0},   {"#767676", "#ffffff", 4.54},
      {"#777777", "#ffffff", 4.48},  {"#ff0000", "#ffffff", 4.00},  {"#0000ff", "#ffffff", 8.59},
      {"#ffff00", "#000000", 19.56}, {"#00ff00", "#000000", 15.30}, {"#808080", "#000000", 5.32},
  };
  for (const row& each : table) {
    SCOPED_TRACE(std::string{each.ink} + " on " + each.ground);
    const double ratio = runtime::contrast_ratio(QColor{each.ink}, QColor{each.ground});
    // The table has two decimals, so half of the last one is the most that rounding can account
    // for.
    EXPECT_NEAR(ratio, each.ratio, 0.005);
    // The lighter colour counts as the upper one whichever way round the two are passed.
    EXPECT_DOUBLE_EQ(ratio, runtime::contrast_ratio(QColor{each.ground}, QColor{each.ink}));
  }
}

// The fade goes as far towards the face as reads at 7:1, on light and dark faces alike, and
// gives the text back where no fade reads so.
TEST(contrast, a_fade_stops_where_text_would_read_below_seven_to_one) {
  for (const char* face : {"#efefef", "#d4d0c8", "#1e1e1e", "#2a2e32"}) {
    SCOPED_TRACE(face);
    const QColor ground{face};
    // Picks the text colour with the stronger contrast for these faces: black on the two light
    // ones, white on the two dark ones.
    const QColor text = runtime::luminance(ground) > 0.5 ? QColor{Qt::black} : QColor{Qt::white};
    const QColor faded = runtime::readable_fade(text, ground);
    EXPECT_NE(faded, text) << "black or white on these faces leaves room to fade";
    // Together the two bounds say that the text did move towards the face, but not past the point
    // where it reads at 7:1.
    EXPECT_GE(runtime::contrast_ratio(faded, ground), 7);
    EXPECT_LT(runtime::contrast_ratio(faded, ground), runtime::contrast_ratio(text, ground));
  }
  // White on this grey reads at 7:1 only unfaded, on the lighter shades a style draws of it.
  EXPECT_EQ(runtime::readable_fade(Qt::white, QColor{"#353535"}), QColor{Qt::white});
  const QColor grey{"#808080"};
  // These two greys have a contrast of about 1.2, already far below 7, so there is nothing to fade
  // and the colour comes back unchanged.
  EXPECT_EQ(runtime::readable_fade(QColor{"#909090"}, grey), QColor{"#909090"});
}

TEST(lifecycle, a_command_button_runs_its_scripts_and_its_click_by_name) {
  const ref<recording_button> button = runtime::create<recording_button>();
  journal().clear();
  int clicks = 0;
  button->clicked = [&] { ++clicks; };
  EXPECT_EQ(button->triggerevent("constructor"), 1);
  EXPECT_EQ(button->triggerevent("clicked"), 1);
  // Running the destructor script by name does not destroy the object, which still answers the
  // next call.
  EXPECT_EQ(button->triggerevent("destructor"), 1);
  EXPECT_EQ(button->triggerevent("nosuchevent"), -1);
  EXPECT_EQ(clicks, 1);
  // Compared before the destroy below, which runs the destructor script again.
  EXPECT_EQ(journal(), (std::vector<std::string>{"button constructor", "button destructor"}));
  runtime::destroy(button);
}

TEST(lifecycle, a_class_registered_by_name_says_so_and_names_itself) {
  // The name is tied to a function that makes the object, and creation by name then goes through
  // it.
  EXPECT_TRUE(runtime::register_class("recorder", [] { return runtime::create<recorder>(); }));
  const ref<runtime::powerobject> made = runtime::create("recorder");
  EXPECT_EQ(made->classname(), "recorder");
  runtime::destroy(made);
}

TEST(windows, open_and_close_run_by_name_and_say_they_ran) {
  const ref<recording_window> shown = opened();
  EXPECT_EQ(shown->triggerevent("open"), 1);
  // Triggers the event by name instead of asking the window to close, so the count of 1 comes from
  // this call.
  EXPECT_EQ(shown->triggerevent("close"), 1);
  EXPECT_EQ(shown->closes, 1);
  forget(shown);
}

// The icon is named as a file of the desktop it was written for; only its base name counts.
TEST(windows, the_icon_is_found_by_its_base_name_whatever_the_path) {
  struct row {
    const char* name;
    bool found;
  };
  // Both separators occur, so cutting at just one kind of slash would miss some of these. The rows
  // for Other.ico show that an unknown base name gives no icon, with or without a folder.
  for (const row& each : {row{".\\Karrow.ico", true}, row{"icons/Karrow.ico", true},
                          row{"C:\\games\\Karrow.ico", true}, row{"Other.ico", false},
                          row{"icons/Other.ico", false}}) {
    SCOPED_TRACE(each.name);
    const ref<recording_window> shown =
        opened([&](runtime::window& frame) { frame.icon = each.name; });
    // An icon without a picture has no sizes to offer, so a non-empty list means that the file was
    // found.
    EXPECT_EQ(!shown->parts().frame->windowIcon().availableSizes().isEmpty(), each.found);
    forget(shown);
  }
}

TEST(menus, taking_the_menu_away_detaches_it_and_a_shown_item_takes_a_new_shortcut) {
  const ref<runtime::menu> bar = runtime::create<runtime::menu>();
  const ref<runtime::menuitem> top = runtime::create<runtime::menuitem>();
  const ref<runtime::menuitem> command = runtime::create<runtime::menuitem>();
  command->settext("&Quit");
  top->settext("&File");
  top->setitem({command});
  bar->setitem({top});
  const ref<recording_window> shown = opened();
  shown->changemenu(bar);
  // The item is already part of a shown menu, so the new shortcut has to reach the action that
  // exists and not one built later.
  command->setshortcut(runtime::ctrl('Q'));
  EXPECT_EQ(command->parts().command->shortcut(), QKeySequence{QStringLiteral("Ctrl+Q")});
  // A null menu takes the present one away, and the menu then no longer knows a window.
  shown->changemenu(nullptr);
  EXPECT_TRUE(bar->parentwindow().isnull());
  forget(shown);
  for (const auto& each : {command, top}) runtime::destroy(each);
  runtime::destroy(bar);
}

TEST(dispatch, an_error_that_is_not_the_runtimes_is_shown_with_its_own_words) {
  const ref<throwing_object> object = runtime::create<throwing_object>();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(runtime::dispatch(*object, "index"));
  const std::string report = testing::internal::GetCapturedStderr();
  // The text of the exception comes first and the name of the event after it, in the report as in
  // the message box.
  EXPECT_NE(report.find("cell 12 is off the board in the index event"), std::string::npos)
      << report;
  const std::vector<QMessageBox*> boxes = message_boxes();
  EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const QMessageBox* box) {
    return box->text().contains("cell 12 is off the board in the index event");
  }));
  close_message_boxes();
  runtime::destroy(object);
}

// Half a pixel or more rounds away from zero, on either side of it.
TEST(units, rounding_goes_half_away_from_zero_for_negative_units_too) {
  struct row {
    integer units;
    int across;
    int down;
  };
  // At 7/32 across and 1/4 down, -2 units give -0.44 and -0.5, so 0 and -1, while -16 units give
  // -3.5 and -4, so -4 and -4. Rounding halves upwards would give -3 for that -3.5.
  for (const row& each : {row{-2, 0, -1}, row{-7, -2, -2}, row{-14, -3, -4}, row{-16, -4, -4},
                          row{-1, 0, 0}, row{2, 0, 1}, row{-142, -31, -36}}) {
    SCOPED_TRACE(std::to_string(each.units) + " units");
    EXPECT_EQ(runtime::units_to_pixels_x(each.units), each.across);
    EXPECT_EQ(runtime::units_to_pixels_y(each.units), each.down);
  }
}

namespace {

// Where a control's ink lies, in its own pixels: the box of every pixel unlike its corner.
QRect ink_of(QWidget* widget) {
  // grab() paints the widget into a picture without its being shown, so no window is needed.
  const QImage picture = widget->grab().toImage();
  // The corner stands for the background, so this works for controls that draw nothing in their
  // top left pixel.
  const QRgb ground = picture.pixel(0, 0);
  QRect ink;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      // Uniting with the empty starting rectangle gives the pixel itself, so the box begins at the
      // first ink found. If nothing was drawn it stays empty, and callers must check for that
      // before using its edges.
      if (picture.pixel(x, y) != ground) ink |= QRect{x, y, 1, 1};
    }
  }
  return ink;
}

}  // namespace

TEST(controls, static_text_is_drawn_at_the_top_where_its_alignment_says) {
  using runtime::statictext;
  struct row {
    statictext::alignment aligned;
    const char* where;
  };
  for (const row& each :
       {row{statictext::alignment::left, "left"}, row{statictext::alignment::center, "centre"},
        row{statictext::alignment::right, "right"}}) {
    SCOPED_TRACE(each.where);
    const ref<statictext> label = runtime::create<statictext>();
    QWidget* widget = label->parts().widget;
    // The limits below belong to this width: pixels run from 0 to 299, so left means starting
    // within the first ten, right means ending within the last ten, and the centre lies near 150.
    widget->resize(300, 120);
    label->settext("X wins");
    label->setalignment(each.aligned);
    const QRect ink = ink_of(widget);
    // Stops here when nothing was drawn, as the edges of an empty box would say nothing about
    // alignment.
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LT(ink.top(), 20) << "the text sits at the top, not in the middle";
    const int middle = (ink.left() + ink.right()) / 2;
    switch (each.aligned) {
      case statictext::alignment::left:
        EXPECT_LT(ink.left(), 10);
        break;
      case statictext::alignment::right:
        EXPECT_GT(ink.right(), 289);
        break;
      case statictext::alignment::center:
        EXPECT_NEAR(middle, 150, 4);
        break;
    }
    runtime::destroy(label);
  }
}

TEST(controls, a_back_colour_fills_the_control_and_a_group_box_keeps_its_title) {
  const ref<runtime::groupbox> box = runtime::create<runtime::groupbox>();
  box->settext("Board");
  EXPECT_EQ(box->text(), "Board");
  // On a black window, as the game's controls stand.
  QWidget ground;
  QPalette black = ground.palette();
  black.setColor(QPalette::Window, Qt::black);
  ground.setPalette(black);
  // Makes the ground paint its black, so a label that failed to fill itself would show black at
  // the pixel checked below.
  ground.setAutoFillBackground(true);
  ground.resize(60, 40);
  const ref<runtime::statictext> label = runtime::create<runtime::statictext>();
  label->parts().widget->setParent(&ground);
  label->parts().widget->setGeometry(10, 10, 40, 20);
  label->setbackcolor(255);  // red: red + 256 * green + 65536 * blue
  // The label covers 10 to 49 across and 10 to 29 down, so this pixel is in its middle, and it has
  // no text that could cover the fill.
  EXPECT_EQ(ground.grab().toImage().pixelColor(30, 20), QColor{Qt::red});
  // The label goes while ground still lives, because a Qt parent deletes whatever children it
  // still has when its own life ends.
  runtime::destroy(label);
  runtime::destroy(box);
}
