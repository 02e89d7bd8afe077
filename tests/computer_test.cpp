// The computer player: when it moves, which cell it picks, and that it plays through the same
// path as a click. Checked at every legal position against a small reference of the rule.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/karrow_cell.h"
#include "game/karrow_game.h"
#include "player/karrow_computer.h"
#include "runtime/lifecycle.h"
#include "support/error_of.h"
#include "support/judge.h"
#include "support/window_fixture.h"

using runtime::integer;
using runtime::runtimeerror;

namespace {

using board = std::array<char, 9>;

// The longest run of mark through cell i, along the four axes of the 3 x 3 grid.
int run_through(const board& b, int i, char mark) {
  constexpr std::array<std::array<int, 2>, 4> axes{{{0, 1}, {1, 0}, {1, 1}, {1, -1}}};
  const int row = i / 3;
  const int col = i % 3;
  int best = 0;
  for (const auto& axis : axes) {
    int length = 1;
    for (int sign : {1, -1}) {
      for (int r = row + sign * axis[0], c = col + sign * axis[1];
           r >= 0 && r < 3 && c >= 0 && c < 3 &&
           b.at(std::size_t(3) * std::size_t(r) + std::size_t(c)) == mark;
           r += sign * axis[0], c += sign * axis[1]) {
        ++length;
      }
    }
    best = std::max(best, length);
  }
  return best;
}

// The rule: every free cell scores the longest run either mark would make there; the lowest
// cell with the best score is chosen. 0 means no free cell.
int reference_choice(const board& b) {
  int choice = 0;
  int best = -1;
  for (int i = 0; i < 9; ++i) {
    if (b[std::size_t(i)] != ' ') continue;
    const int score = std::max(run_through(b, i, 'X'), run_through(b, i, 'O'));
    if (score > best) {
      best = score;
      choice = i + 1;
    }
  }
  return choice;
}

bool decided(const board& b) {
  return winner(std::string_view{b.data(), b.size()}) ||
         std::find(b.begin(), b.end(), ' ') == b.end();
}

// Every legal position, each with one sequence of moves that reaches it.
std::map<std::string, std::vector<int>> legal_positions() {
  std::map<std::string, std::vector<int>> positions;
  board b;
  b.fill(' ');
  std::vector<int> moves;
  std::function<void()> visit = [&] {
    const std::string key{b.begin(), b.end()};
    if (!positions.emplace(key, moves).second) return;
    if (decided(b)) return;
    for (int k = 1; k <= 9; ++k) {
      if (b[std::size_t(k - 1)] != ' ') continue;
      b[std::size_t(k - 1)] = moves.size() % 2 == 0 ? 'X' : 'O';
      moves.push_back(k);
      visit();
      moves.pop_back();
      b[std::size_t(k - 1)] = ' ';
    }
  };
  visit();
  return positions;
}

// Plays moves with nobody answering, then hands the computer its mark.
void reach(test_window& window, const std::vector<int>& moves, const std::string& id) {
  window.computer().id = "";
  window.game().startgame();
  for (int k : moves) window.gui().cellbuttonclick(integer(k));
  window.computer().id = id;
}

}  // namespace

TEST(choice, follows_the_one_move_look_ahead) {
  struct row {
    const char* name;
    std::vector<int> moves;
    int expected;
  };
  const std::vector<row> table{
      {"an empty board opens in cell 1", {}, 1},
      {"completing its own line", {1, 4, 2, 5, 9}, 3},  // O to move: 6 wins, 3 blocks; 3 is lower
      {"blocking scores as much as winning", {5, 1, 9, 2}, 3},
      {"the lower of two lines wins", {4, 1, 5, 2}, 3},
      {"a run of two beats a single", {5}, 1},
      {"the lowest of equal runs", {1, 5}, 2},
  };
  for (const row& each : table) {
    SCOPED_TRACE(each.name);
    test_window window;
    const std::string mover = each.moves.size() % 2 == 0 ? "X" : "O";
    reach(window, each.moves, mover);
    const std::string before = window.marks();
    window.computer().checkturn();
    std::string after = before;
    after[std::size_t(each.expected - 1)] = mover[0];
    EXPECT_EQ(window.marks(), after);
  }
}

TEST(choice, a_full_board_makes_no_call_to_the_window) {
  test_window window;
  reach(window, {1, 2, 3, 5, 4, 6, 8, 7, 9}, "O");
  ASSERT_EQ(window.result_text(), "It's a draw!!!");
  auto gui = window.computer().gui;
  window.computer().gui = nullptr;  // any call to the window would now be an error
  EXPECT_NO_THROW(window.computer().selectcell());
  window.computer().gui = gui;
}

TEST(choice, a_decided_game_refuses_the_computers_choice) {
  test_window window;
  reach(window, {1, 4, 2, 5, 3}, "O");
  const std::string marks = window.marks();
  window.computer().checkturn();
  EXPECT_EQ(window.marks(), marks);
  EXPECT_EQ(window.contents(), "XXXOO    ") << "scored cells are free again";
  EXPECT_EQ(window.game().turnnumber, 5);
  EXPECT_EQ(window.result_text(), "X is the winner!!!");
}

TEST(choice, no_marks_to_try_scores_every_cell_minus_one_and_takes_the_first_free) {
  test_window window;
  reach(window, {1, 2}, "");
  window.game().players = "";
  for (integer k = 3; k <= 9; ++k) EXPECT_EQ(window.computer().getmaxvalue(k), -1);
  EXPECT_EQ(error_of([&] { window.computer().selectcell(); }), runtimeerror::kind::numeric)
      << "labelling the button needs the active player";
  EXPECT_EQ(window.enabled(), "000111111") << "cell 3 was the one played";
  window.game().players = "XO";
}

TEST(choice, with_an_empty_id_the_computer_never_moves) {
  test_window window;
  for (int k : {5, 1, 9}) {
    window.click(k);
    window.computer().checkturn();
  }
  EXPECT_EQ(window.marks(), "O   X   X");
}

TEST(choice, a_user_click_is_answered_within_the_same_click) {
  test_window window;
  window.press('O');
  EXPECT_EQ(window.computer().id, "O");
  window.click(5);
  EXPECT_EQ(window.marks(), "O   X    ");
  EXPECT_EQ(window.game().turnnumber, 2);
  window.click(9);
  EXPECT_EQ(window.marks(), "OO  X   X") << "no line can be completed, so the lowest run of two";
  EXPECT_EQ(window.game().turnnumber, 4);
}

TEST(choice, every_legal_position_gets_the_reference_choice) {
  const auto positions = legal_positions();
  ASSERT_EQ(positions.size(), 5478U);
  test_window window;
  int open = 0;
  int refused = 0;
  for (const auto& [key, moves] : positions) {
    const std::string id = moves.size() % 2 == 0 ? "X" : "O";
    reach(window, moves, id);
    const std::string before = window.marks();
    ASSERT_EQ(window.contents(), key);
    const integer turn = window.game().turnnumber;
    window.computer().checkturn();
    board b;
    std::copy(key.begin(), key.end(), b.begin());
    if (decided(b)) {
      ++refused;
      ASSERT_EQ(window.marks(), before) << key;
      ASSERT_EQ(window.contents(), key) << key;
      ASSERT_EQ(window.game().turnnumber, turn) << key;
      continue;
    }
    ++open;
    std::string after = key;
    after[std::size_t(reference_choice(b) - 1)] = id[0];
    ASSERT_EQ(window.marks(), after) << "position '" << key << "'";
    ASSERT_EQ(window.contents(), after) << key;
    ASSERT_EQ(window.game().turnnumber, turn + 1) << key;
  }
  // Of the 5,478 positions, 958 are decided: a line or a full board.
  EXPECT_EQ(refused, 958);
  EXPECT_EQ(open, 5478 - 958);
}
