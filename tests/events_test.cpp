// 200,000 seeded random events through the real widgets, in eight shards of 25,000 with seeds
// of their own that CTest runs side by side: clicks on any button, enabled or not, the four
// shortcuts, the four menu actions, Tab and Space. After every event the window, the game and
// the menu must agree with each other and with the rules. A failure prints the seed and a
// shortened sequence of events that still breaks.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/karrow_cell.h"
#include "game/karrow_game.h"
#include "player/karrow_computer.h"
#include "runtime/menuitem.h"
#include "runtime/qt/toolkit.h"
#include "support/judge.h"
#include "support/window_fixture.h"
#include "ui/karrow_mainmenu.h"

using runtime::integer;

namespace {

enum event : int {
  // 0 to 8: a click on button 1 to 9.
  ctrl_n = 9,
  ctrl_h,
  ctrl_x,
  ctrl_o,
  menu_new,
  menu_human,
  menu_x,
  menu_o,
  tab,
  space,
  kinds
};

std::string describe(int e) {
  static const std::array<const char*, kinds - 9> names{
      "Ctrl+N",     "Ctrl+H",          "Ctrl+X",          "Ctrl+O", "menu New",
      "menu Human", "menu Computer X", "menu Computer O", "Tab",    "Space"};
  if (e < 9) return "click " + std::to_string(e + 1);
  return names.at(std::size_t(e - 9));
}

void play(test_window& window, int e) {
  const karrow_mainmenu& menu = window.menu();
  switch (e) {
    case ctrl_n:
      return window.press('N');
    case ctrl_h:
      return window.press('H');
    case ctrl_x:
      return window.press('X');
    case ctrl_o:
      return window.press('O');
    case menu_new:
      return menu.new_->parts().command->trigger();
    case menu_human:
      return menu.human->parts().command->trigger();
    case menu_x:
      return menu.computer_x->parts().command->trigger();
    case menu_o:
      return menu.computer_o->parts().command->trigger();
    case tab:
      return window.key(Qt::Key_Tab);
    case space:
      return window.key(Qt::Key_Space);
    default:
      return window.click(e + 1);
  }
}

// Empty when everything agrees; otherwise what does not.
std::string broken(test_window& window) {
  karrow_game& game = window.game();
  const std::string marks = window.marks();
  const std::string contents = window.contents();
  if (marks != contents) return "buttons '" + marks + "' but cells '" + contents + "'";
  const auto taken = std::count_if(marks.begin(), marks.end(), [](char c) { return c != ' '; });
  if (game.turnnumber != taken) {
    return "turnnumber " + std::to_string(game.turnnumber) + " with " + std::to_string(taken) +
           " marks";
  }
  const std::optional<char> won = winner(marks);
  const bool decided = won || taken == 9;
  std::string expected_enabled;
  for (char c : marks) expected_enabled += !decided && c == ' ' ? '1' : '0';
  if (window.enabled() != expected_enabled) {
    return "enabled " + window.enabled() + " on '" + marks + "', expected " + expected_enabled;
  }
  const std::string expected_result = won       ? std::string(1, *won) + " is the winner!!!"
                                      : decided ? "It's a draw!!!"
                                                : "";
  if (window.result_text() != expected_result) {
    return "result '" + window.result_text() + "' on '" + marks + "'";
  }
  const karrow_mainmenu& menu = window.menu();
  const std::array items{menu.human, menu.computer_x, menu.computer_o};
  const auto checked =
      std::count_if(items.begin(), items.end(), [](const auto& item) { return item->checked(); });
  if (checked != 1) return std::to_string(checked) + " opponent items checked";
  const std::string id = window.computer().id;
  const bool agrees = (menu.human->checked() && id.empty()) ||
                      (menu.computer_x->checked() && id == "X") ||
                      (menu.computer_o->checked() && id == "O");
  if (!agrees) return "the checked item and the computer's id '" + id + "' disagree";
  return {};
}

// Plays the events in a fresh window; the index of the first event after which something is
// broken, or -1.
long first_break(const std::vector<int>& events, std::string* why = nullptr) {
  test_window window;
  for (std::size_t i = 0; i < events.size(); ++i) {
    play(window, events[i]);
    const std::string problem = broken(window);
    if (problem.empty()) continue;
    if (why) *why = problem;
    return long(i);
  }
  return -1;
}

// Drops every event the failure does not need, one at a time, replaying the rest each time.
std::vector<int> shorten(std::vector<int> events) {
  for (std::size_t i = 0; i < events.size();) {
    std::vector<int> without = events;
    without.erase(without.begin() + long(i));
    if (first_break(without) >= 0) {
      events = without;
    } else {
      ++i;
    }
  }
  return events;
}

}  // namespace

constexpr unsigned shards{8};
constexpr long events_per_shard{25000};

class random_events : public testing::TestWithParam<unsigned> {};

TEST_P(random_events, never_break_what_the_window_shows) {
  // KARROW_EVENTS_SEED replays a reported failure: the seed the report names.
  const char* given = std::getenv("KARROW_EVENTS_SEED");
  const unsigned seed = given ? unsigned(std::strtoul(given, nullptr, 10)) : 20261218U + GetParam();
  std::mt19937 random{seed};
  std::vector<int> events;
  events.reserve(events_per_shard);
  test_window window;
  for (long i = 0; i < events_per_shard; ++i) {
    const int e = int(random() % kinds);
    events.push_back(e);
    play(window, e);
    const std::string problem = broken(window);
    if (problem.empty()) continue;
    // The last 60 events, replayed in a fresh window, and shortened if they still fail there;
    // else every event so far, as they came.
    std::vector<int> tail{events.end() - std::min<long>(long(events.size()), 60), events.end()};
    if (first_break(tail) < 0) tail = events;
    const std::vector<int> shortest = tail.size() <= 60 ? shorten(tail) : tail;
    std::ostringstream sequence;
    for (int each : shortest) sequence << describe(each) << "; ";
    FAIL() << "seed " << seed << ", event " << i << ": " << problem
           << "\nshortened sequence from a fresh window: " << sequence.str();
  }
}

INSTANTIATE_TEST_SUITE_P(events, random_events, testing::Range(0U, shards));
