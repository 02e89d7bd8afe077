// The accessor conventions of the window, the game and the computer player: what a setter does
// with the newcomer and with a null argument, what a remover removes, what a getter returns.
// The program's own paths take few of these, so each is pinned here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "collections/classdict.h"
#include "game/karrow_cell.h"
#include "game/karrow_game.h"
#include "player/karrow_computer.h"
#include "runtime/lifecycle.h"
#include "support/window_fixture.h"

using runtime::integer;
using runtime::ref;

namespace {

// Two windows, each with the game and the computer it made.
struct pair {
  test_window first;
  test_window second;
  ref<karrow_game> first_game = first.gui().game;
  ref<karrow_game> second_game = second.gui().game;
  ref<karrow_computer> first_computer = first.gui().computer;
  ref<karrow_computer> second_computer = second.gui().computer;
};

struct link_case {
  const char* name;
  std::function<void(pair&)> action;
  std::function<void(pair&)> check;
};

// Keyed accessors of the three classes that keep a dictionary, seen alike.
struct keyed {
  const char* name;
  std::function<ref<classdict>(pair&)> dict;
  runtime::any key;
  std::function<void(pair&, const ref<runtime::powerobject>&)> set;
  std::function<ref<runtime::powerobject>(pair&)> get;
  std::function<void(pair&)> remove;
};

}  // namespace

TEST(links, every_accessor_keeps_the_conventions) {
  const std::vector<link_case> table{
      {"window setgame detaches the newcomer from its window",
       [](pair& p) { p.first.gui().setgame(p.second_game); },
       [](pair& p) {
         EXPECT_TRUE(p.first.gui().game == p.second_game);
         EXPECT_TRUE(p.second_game->gui == p.first.window);
         EXPECT_TRUE(p.second.gui().game.isnull());
         EXPECT_TRUE(p.first_game->gui.isnull());
         EXPECT_TRUE(p.first_game.isvalid()) << "nothing is destroyed";
       }},
      {"window setcomputer detaches the newcomer from its window",
       [](pair& p) { p.first.gui().setcomputer(p.second_computer); },
       [](pair& p) {
         EXPECT_TRUE(p.first.gui().computer == p.second_computer);
         EXPECT_TRUE(p.second_computer->gui == p.first.window);
         EXPECT_TRUE(p.second.gui().computer.isnull());
         EXPECT_TRUE(p.first_computer->gui.isnull());
       }},
      {"game setgui detaches the newcomer from its game",
       [](pair& p) { p.first_game->setgui(p.second.window); },
       [](pair& p) {
         EXPECT_TRUE(p.first_game->gui == p.second.window);
         EXPECT_TRUE(p.second.gui().game == p.first_game);
         EXPECT_TRUE(p.second_game->gui.isnull());
         EXPECT_TRUE(p.first.gui().game.isnull());
       }},
      {"computer setgui detaches the newcomer from its computer",
       [](pair& p) { p.first_computer->setgui(p.second.window); },
       [](pair& p) {
         EXPECT_TRUE(p.first_computer->gui == p.second.window);
         EXPECT_TRUE(p.second.gui().computer == p.first_computer);
         EXPECT_TRUE(p.second_computer->gui.isnull());
         EXPECT_TRUE(p.first.gui().computer.isnull());
       }},
      {"window setgame with null unlinks and stores null",
       [](pair& p) { p.first.gui().setgame(nullptr); },
       [](pair& p) {
         EXPECT_TRUE(p.first.gui().game.isnull());
         EXPECT_TRUE(p.first_game->gui.isnull());
       }},
      {"window setcomputer with null unlinks and stores null",
       [](pair& p) { p.first.gui().setcomputer(nullptr); },
       [](pair& p) {
         EXPECT_TRUE(p.first.gui().computer.isnull());
         EXPECT_TRUE(p.first_computer->gui.isnull());
       }},
      {"game setgui with null unlinks", [](pair& p) { p.first_game->setgui(nullptr); },
       [](pair& p) {
         EXPECT_TRUE(p.first_game->gui.isnull());
         EXPECT_TRUE(p.first.gui().game.isnull());
       }},
      {"computer setgui with null unlinks", [](pair& p) { p.first_computer->setgui(nullptr); },
       [](pair& p) {
         EXPECT_TRUE(p.first_computer->gui.isnull());
         EXPECT_TRUE(p.first.gui().computer.isnull());
       }},
      {"computer setgame with null keeps the current game",
       [](pair& p) { p.first_computer->setgame(nullptr); },
       [](pair& p) { EXPECT_TRUE(p.first_computer->game == p.first_game); }},
      {"computer setgame takes another game, one way",
       [](pair& p) { p.first_computer->setgame(p.second_game); },
       [](pair& p) {
         EXPECT_TRUE(p.first_computer->game == p.second_game);
         EXPECT_TRUE(p.second_game->gui == p.second.window);
       }},
      {"window removegame and removecomputer unlink both sides",
       [](pair& p) {
         p.first.gui().removegame();
         p.first.gui().removecomputer();
       },
       [](pair& p) {
         EXPECT_TRUE(p.first.gui().game.isnull());
         EXPECT_TRUE(p.first_game->gui.isnull());
         EXPECT_TRUE(p.first.gui().computer.isnull());
         EXPECT_TRUE(p.first_computer->gui.isnull());
         EXPECT_TRUE(p.first_computer->game == p.first_game) << "the computer keeps its game";
       }},
      {"game removegui clears the window's game", [](pair& p) { p.first_game->removegui(); },
       [](pair& p) {
         EXPECT_TRUE(p.first_game->gui.isnull());
         EXPECT_TRUE(p.first.gui().game.isnull());
         EXPECT_TRUE(p.first.gui().computer == p.first_computer);
       }},
      {"computer removegui clears the window's computer",
       [](pair& p) { p.first_computer->removegui(); },
       [](pair& p) {
         EXPECT_TRUE(p.first_computer->gui.isnull());
         EXPECT_TRUE(p.first.gui().computer.isnull());
         EXPECT_TRUE(p.first.gui().game == p.first_game);
       }},
      {"getters return the linked objects", [](pair&) {},
       [](pair& p) {
         EXPECT_TRUE(p.first.gui().getgame() == p.first_game);
         EXPECT_TRUE(p.first.gui().getcomputer() == p.first_computer);
         EXPECT_TRUE(p.first_game->getgui() == p.first.window);
         EXPECT_TRUE(p.first_computer->getgui() == p.first.window);
         EXPECT_TRUE(p.first_computer->getgame() == p.first_game);
         EXPECT_TRUE(p.first.gui().getcellbutton(3) == p.first.gui().cellbutton3);
       }},
      {"getters return null once unlinked",
       [](pair& p) {
         p.first.gui().removegame();
         p.first.gui().removecomputer();
       },
       [](pair& p) {
         EXPECT_TRUE(p.first.gui().getgame().isnull());
         EXPECT_TRUE(p.first.gui().getcomputer().isnull());
         EXPECT_TRUE(p.first_game->getgui().isnull());
         EXPECT_TRUE(p.first_computer->getgui().isnull());
       }},
  };
  for (const link_case& each : table) {
    SCOPED_TRACE(each.name);
    pair p;
    each.action(p);
    each.check(p);
  }
}

TEST(links, keyed_setters_ignore_null_and_removers_remove_only_a_held_object) {
  const std::vector<keyed> table{
      {"window buttons", [](pair& p) { return p.first.gui().cellbuttondict; }, integer(5),
       [](pair& p, const ref<runtime::powerobject>& o) {
         p.first.gui().setcellbutton(5, runtime::ref_cast<runtime::commandbutton>(o));
       },
       [](pair& p) { return ref<runtime::powerobject>{p.first.gui().getcellbutton(5)}; },
       [](pair& p) { p.first.gui().removecellbutton(5); }},
      {"game board", [](pair& p) { return p.first_game->boarddict; }, integer(5),
       [](pair& p, const ref<runtime::powerobject>& o) {
         p.first_game->setboard(5, runtime::ref_cast<karrow_cell>(o));
       },
       [](pair& p) { return ref<runtime::powerobject>{p.first_game->getboard(5)}; },
       [](pair& p) { p.first_game->removeboard(5); }},
      {"cell neighbours", [](pair& p) { return p.first_game->getboard(1)->neighbourdict; },
       runtime::any{"E"},
       [](pair& p, const ref<runtime::powerobject>& o) {
         p.first_game->getboard(1)->setneighbour("E", runtime::ref_cast<karrow_cell>(o));
       },
       [](pair& p) {
         return ref<runtime::powerobject>{p.first_game->getboard(1)->getneighbour("E")};
       },
       [](pair& p) { p.first_game->getboard(1)->removeneighbour("E"); }},
  };
  for (const keyed& each : table) {
    SCOPED_TRACE(each.name);
    pair p;
    const ref<runtime::powerobject> held = each.get(p);
    ASSERT_TRUE(held.isvalid());
    each.set(p, nullptr);
    EXPECT_TRUE(each.get(p) == held) << "a null newcomer is ignored";
    each.remove(p);
    EXPECT_FALSE(each.dict(p)->contains(each.key));
    EXPECT_TRUE(each.get(p).isnull());
    EXPECT_TRUE(held.isvalid()) << "no accessor destroys anything";
    each.set(p, held);
    EXPECT_TRUE(each.get(p) == held);
    // A key that holds no object is left where it is.
    each.dict(p)->set(each.key, nullptr);
    each.remove(p);
    EXPECT_TRUE(each.dict(p)->contains(each.key));
    each.dict(p)->set(each.key, held);
  }
}

TEST(links, closing_unlinks_and_destroying_releases_what_the_window_made) {
  auto window = std::make_unique<test_window>();
  const runtime::ref<karrow_game> game = window->gui().game;
  const runtime::ref<karrow_computer> computer = window->gui().computer;
  const runtime::ref<karrow_cell> cell = game->getboard(1);
  const runtime::ref<classdict> buttons = window->gui().cellbuttondict;
  std::vector<runtime::ref<runtime::commandbutton>> cells;
  for (integer k = 1; k <= 9; ++k) cells.push_back(window->gui().getcellbutton(k));
  window->gui().close_window();
  EXPECT_TRUE(game->gui.isnull());
  EXPECT_TRUE(computer->gui.isnull());
  EXPECT_TRUE(computer->game == game) << "the computer still refers to the game";
  EXPECT_FALSE(buttons.isvalid());
  window.reset();
  EXPECT_FALSE(game.isvalid());
  EXPECT_FALSE(computer.isvalid());
  EXPECT_FALSE(cell.isvalid());
  for (std::size_t k = 0; k < cells.size(); ++k) {
    EXPECT_FALSE(cells[k].isvalid()) << "cell button " << k + 1 << " was never freed";
  }
}
