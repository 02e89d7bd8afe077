// The game model: the linked board, lines through a cell, turns, wins and draws, checked by
// hand on small cases and against an independent judge over every possible game.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "collections/classdict.h"
#include "game/karrow_cell.h"
#include "game/karrow_game.h"
#include "runtime/lifecycle.h"
#include "support/error_of.h"
#include "support/judge.h"
#include "support/window_fixture.h"

using runtime::integer;
using runtime::ref;
using runtime::runtimeerror;

namespace {

const std::array<std::string, 8> directions{"N", "NE", "E", "SE", "S", "SW", "W", "NW"};

}  // namespace

TEST(board, every_cell_is_linked_to_exactly_its_neighbours) {
  const std::map<int, std::map<std::string, int>> expected{
      {1, {{"E", 2}, {"SE", 5}, {"S", 4}}},
      {2, {{"E", 3}, {"SE", 6}, {"S", 5}, {"W", 1}, {"SW", 4}}},
      {3, {{"S", 6}, {"W", 2}, {"SW", 5}}},
      {4, {{"N", 1}, {"NE", 2}, {"E", 5}, {"SE", 8}, {"S", 7}}},
      {5, {{"N", 2}, {"NE", 3}, {"E", 6}, {"SE", 9}, {"S", 8}, {"NW", 1}, {"W", 4}, {"SW", 7}}},
      {6, {{"N", 3}, {"S", 9}, {"NW", 2}, {"W", 5}, {"SW", 8}}},
      {7, {{"N", 4}, {"NE", 5}, {"E", 8}}},
      {8, {{"N", 5}, {"NE", 6}, {"E", 9}, {"NW", 4}, {"W", 7}}},
      {9, {{"N", 6}, {"NW", 5}, {"W", 8}}},
  };
  const ref<karrow_game> game = runtime::create<karrow_game>();
  for (const auto& [k, neighbours] : expected) {
    const ref<karrow_cell> cell = game->getboard(integer(k));
    EXPECT_EQ(cell->neighbourdict->size(), integer(neighbours.size())) << "cell " << k;
    for (const std::string& dir : directions) {
      const auto found = neighbours.find(dir);
      const ref<karrow_cell> want =
          found == neighbours.end() ? ref<karrow_cell>{} : game->getboard(integer(found->second));
      EXPECT_TRUE(cell->getneighbour(dir) == want) << "cell " << k << " " << dir;
    }
  }
  for (const integer outside : {integer{0}, integer{10}, integer{-2}})
    EXPECT_TRUE(game->getboard(outside).isnull());
  // One cell for each number, and the same one each time it is asked for.
  for (integer a = 1; a <= 9; ++a) {
    for (integer b = 1; b <= 9; ++b) EXPECT_EQ(game->getboard(a) == game->getboard(b), a == b);
  }
  runtime::destroy(game);
}

TEST(board, the_cells_go_with_the_game) {
  const ref<karrow_game> game = runtime::create<karrow_game>();
  std::vector<ref<karrow_cell>> cells;
  std::vector<ref<classdict>> neighbours;
  for (integer k = 1; k <= 9; ++k) {
    cells.push_back(game->getboard(k));
    neighbours.push_back(cells.back()->neighbourdict);
  }
  const ref<classdict> board = game->boarddict;
  runtime::destroy(game);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_FALSE(cells[i].isvalid()) << "cell " << i + 1;
    EXPECT_FALSE(neighbours[i].isvalid()) << "neighbours of cell " << i + 1;
  }
  EXPECT_FALSE(board.isvalid());
}

// startgame resets all of this, so only a game looked at before it shows a wrong start.
TEST(board, a_new_game_is_empty_before_any_start) {
  const ref<karrow_game> game = runtime::create<karrow_game>();
  EXPECT_EQ(game->turnnumber, 0);
  EXPECT_EQ(game->players, "XO");
  EXPECT_EQ(game->getactiveplayer(), "X");
  EXPECT_TRUE(game->gui.isnull());
  EXPECT_EQ(game->boarddict->size(), 9);
  for (integer k = 1; k <= 9; ++k) EXPECT_EQ(game->getboard(k)->contents, " ") << "cell " << k;
  runtime::destroy(game);
}

namespace {

// Three cells in a row (west to east) and one more, linked by hand.
struct cells : testing::Test {
  std::array<ref<karrow_cell>, 4> cell{
      runtime::create<karrow_cell>(), runtime::create<karrow_cell>(),
      runtime::create<karrow_cell>(), runtime::create<karrow_cell>()};

  void link(int from, const std::string& dir, int to, const std::string& back) {
    cell.at(std::size_t(from))->setneighbour(dir, cell.at(std::size_t(to)));
    cell.at(std::size_t(to))->setneighbour(back, cell.at(std::size_t(from)));
  }
  void marks(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) cell.at(i)->contents = std::string(1, text[i]);
  }
  ~cells() override {
    for (const auto& each : cell) runtime::destroy(each);
  }
};

}  // namespace

TEST_F(cells, measure_the_longest_line_through_themselves) {
  struct row {
    const char* name;
    std::string dir;
    std::string back;
    std::string marks;
    std::array<integer, 3> maxline;
  };
  const std::vector<row> table{
      {"a full line east-west", "E", "W", "XXX ", {3, 3, 3}},
      {"a full line north-south", "S", "N", "OOO ", {3, 3, 3}},
      {"a full diagonal NE-SW", "SW", "NE", "XXX ", {3, 3, 3}},
      {"a full diagonal NW-SE", "SE", "NW", "XXX ", {3, 3, 3}},
      {"no equal neighbour", "E", "W", "XOX ", {1, 1, 1}},
      {"a run of two stops at a different mark", "E", "W", "XXO ", {2, 2, 1}},
      {"free cells are measured like marks", "E", "W", "   X", {3, 3, 3}},
  };
  for (const row& each : table) {
    SCOPED_TRACE(each.name);
    for (const auto& c : cell) {
      for (const std::string& dir : directions) c->removeneighbour(dir);
    }
    link(0, each.dir, 1, each.back);
    link(1, each.dir, 2, each.back);
    marks(each.marks);
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_EQ(cell.at(i)->getmaxline(), each.maxline.at(i)) << i;
  }
}

TEST_F(cells, count_runs_from_themselves_to_the_edge) {
  link(0, "E", 1, "W");
  link(1, "E", 2, "W");
  marks("XXX");
  EXPECT_EQ(cell[1]->getline("E", "X"), 2);
  EXPECT_EQ(cell[1]->getline("W", "X"), 2);
  EXPECT_EQ(cell[2]->getline("E", "X"), 1) << "the edge counts the cell itself";
  EXPECT_EQ(cell[0]->getline("N", "X"), 1) << "no neighbour that way";
  EXPECT_EQ(cell[0]->getline("NORTH", "X"), 1) << "an unknown direction is no neighbour";
  cell[0]->contents = "O";
  EXPECT_EQ(cell[0]->getline("E", "X"), 0) << "its own mark differs, neighbours are not asked";
  EXPECT_EQ(cell[1]->getline("E", std::nullopt), 0);
  cell[1]->contents = std::nullopt;
  EXPECT_EQ(cell[1]->getline("E", "X"), 0);
  EXPECT_EQ(cell[1]->getmaxline(), -1) << "a null mark makes no run at all";
}

TEST_F(cells, keep_neighbours_unless_removed) {
  link(0, "E", 1, "W");
  cell[0]->setneighbour("E", nullptr);
  EXPECT_TRUE(cell[0]->getneighbour("E") == cell[1]) << "a null neighbour changes nothing";
  cell[0]->removeneighbour("S");
  EXPECT_EQ(cell[0]->neighbourdict->size(), 1);
  cell[0]->removeneighbour("E");
  EXPECT_TRUE(cell[0]->getneighbour("E").isnull());
}

TEST(rules, move_sequences_end_as_the_rules_say) {
  struct row {
    const char* name;
    std::vector<int> moves;
    std::string result;
    integer turnnumber;
  };
  const std::string xwins = "X is the winner!!!";
  const std::vector<row> table{
      {"a row", {1, 4, 2, 5, 3}, xwins, 5},
      {"a row won from its middle", {1, 4, 3, 5, 2}, xwins, 5},
      {"a column", {2, 1, 5, 3, 8}, xwins, 5},
      {"a column won from its top", {5, 1, 8, 3, 2}, xwins, 5},
      {"the diagonal 1 5 9", {1, 2, 5, 3, 9}, xwins, 5},
      {"the diagonal 3 5 7 won from its middle", {3, 1, 7, 2, 5}, xwins, 5},
      {"O wins", {1, 4, 2, 5, 9, 6}, "O is the winner!!!", 6},
      {"a draw", {1, 2, 3, 5, 4, 6, 8, 7, 9}, "It's a draw!!!", 9},
      {"a ninth move that wins", {1, 2, 3, 5, 8, 4, 6, 7, 9}, xwins, 9},
      {"not decided yet", {1, 2, 3}, "", 3},
  };
  for (const row& each : table) {
    SCOPED_TRACE(each.name);
    test_window window;
    std::string marks(9, ' ');
    for (std::size_t i = 0; i < each.moves.size(); ++i) {
      EXPECT_EQ(window.game().getactiveplayer(), i % 2 == 0 ? "X" : "O");
      window.click(each.moves[i]);
      marks[std::size_t(each.moves[i] - 1)] = i % 2 == 0 ? 'X' : 'O';
      EXPECT_EQ(window.game().turnnumber, integer(i + 1));
    }
    EXPECT_EQ(window.result_text(), each.result);
    EXPECT_EQ(window.game().turnnumber, each.turnnumber);
    EXPECT_EQ(window.marks(), marks) << "untaken buttons still show a space";
    if (each.result.empty()) continue;
    EXPECT_EQ(window.enabled(), "000000000");
  }
}

TEST(rules, a_new_game_after_a_decided_one_starts_clean) {
  test_window window;
  for (int cell : {1, 4, 2, 5, 3}) window.click(cell);
  ASSERT_EQ(window.result_text(), "X is the winner!!!");
  window.game().startgame();
  EXPECT_EQ(window.game().turnnumber, 0);
  EXPECT_EQ(window.marks(), std::string(9, ' '));
  EXPECT_EQ(window.enabled(), "111111111");
  EXPECT_EQ(window.result_text(), "");
  for (integer k = 1; k <= 9; ++k) EXPECT_EQ(window.game().getboard(k)->contents, " ");
  EXPECT_EQ(window.game().getactiveplayer(), "X");
}

TEST(rules, clearboard_empties_the_cells_and_nothing_else) {
  test_window window;
  for (int cell : {1, 2}) window.click(cell);
  window.game().clearboard();
  for (integer k = 1; k <= 9; ++k) EXPECT_EQ(window.game().getboard(k)->contents, " ");
  EXPECT_EQ(window.game().turnnumber, 2);
  EXPECT_EQ(window.marks(), "XO       ");
}

TEST(rules, a_cell_off_the_board_is_an_error_before_anything_changes) {
  test_window window;
  window.click(5);
  EXPECT_EQ(error_of([&] { window.game().selectcell(10); }),
            runtimeerror::kind::nullobjectreference);
  EXPECT_EQ(error_of([&] { window.game().checkresult(0); }),
            runtimeerror::kind::nullobjectreference);
  EXPECT_EQ(window.game().turnnumber, 1);
  EXPECT_EQ(window.marks(), "    X    ");
  window.game().players = "";
  EXPECT_EQ(error_of([&] { window.game().getactiveplayer(); }), runtimeerror::kind::numeric);
  window.game().players = "XO";
}

// Every possible game, through selectcell on a game shown in a real window, judged after every
// move by a few lines over a nine-cell array.
TEST(rules, every_possible_game_is_judged_as_an_independent_judge_says) {
  test_window window;
  karrow_game& game = window.game();
  std::array<char, 9> board{};
  board.fill(' ');
  long games = 0;
  long moves = 0;

  std::function<void(integer)> walk = [&](integer depth) {
    for (integer k = 1; k <= 9; ++k) {
      if (board.at(std::size_t(k - 1)) != ' ') continue;
      const char mark = depth % 2 == 0 ? 'X' : 'O';
      game.selectcell(k);
      board.at(std::size_t(k - 1)) = mark;
      ++moves;
      const bool won = winner(std::string_view{board.data(), board.size()}) == mark;
      const bool drawn = !won && depth == 8;
      const std::string expected = won     ? std::string(1, mark) + " is the winner!!!"
                                   : drawn ? "It's a draw!!!"
                                           : "";
      ASSERT_EQ(window.result_text(), expected) << "after " << moves << " moves";
      ASSERT_EQ(window.enabled(), won || drawn ? "000000000" : "111111111");
      ASSERT_EQ(game.turnnumber, depth + 1);
      if (won || drawn) {
        ++games;
        window.gui().enableboard();
        window.gui().displayresult("");
      } else {
        walk(integer(depth + 1));
        if (testing::Test::HasFatalFailure()) return;
      }
      board.at(std::size_t(k - 1)) = ' ';
      game.getboard(k)->contents = " ";
      game.turnnumber = integer(game.turnnumber - 1);
    }
  };
  walk(0);
  EXPECT_EQ(games, 255168);
}
