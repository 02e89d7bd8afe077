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
#include "support/windowfixture.h"

using runtime::integer;
using runtime::ref;

namespace {

// Two windows, each with the game and the computer it made.
struct pair {
  openwindow first;
  openwindow second;
  ref<karrow_game> firstgame = first.gui().game;
  ref<karrow_game> secondgame = second.gui().game;
  ref<karrow_computer> firstcomputer = first.gui().computer;
  ref<karrow_computer> secondcomputer = second.gui().computer;
};

struct linkcase {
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
  const std::vector<linkcase> table{
      {"window setgame detaches the newcomer from its window",
       [](pair& p) { p.first.gui().setgame(p.secondgame); },
       [](pair& p) {
         EXPECT_TRUE(p.first.gui().game == p.secondgame);
         EXPECT_TRUE(p.secondgame->gui == p.first.window);
         EXPECT_TRUE(p.second.gui().game.isnull());
         EXPECT_TRUE(p.firstgame->gui.isnull());
         EXPECT_TRUE(p.firstgame.isvalid()) << "nothing is destroyed";
       }},
      {"window setcomputer detaches the newcomer from its window",
       [](pair& p) { p.first.gui().setcomputer(p.secondcomputer); },
       [](pair& p) {
         EXPECT_TRUE(p.first.gui().computer == p.secondcomputer);
         EXPECT_TRUE(p.secondcomputer->gui == p.first.window);
         EXPECT_TRUE(p.second.gui().computer.isnull());
         EXPECT_TRUE(p.firstcomputer->gui.isnull());
       }},
      {"game setgui detaches the newcomer from its game",
       [](pair& p) { p.firstgame->setgui(p.second.window); },
       [](pair& p) {
         EXPECT_TRUE(p.firstgame->gui == p.second.window);
         EXPECT_TRUE(p.second.gui().game == p.firstgame);
         EXPECT_TRUE(p.secondgame->gui.isnull());
         EXPECT_TRUE(p.first.gui().game.isnull());
       }},
      {"computer setgui detaches the newcomer from its computer",
       [](pair& p) { p.firstcomputer->setgui(p.second.window); },
       [](pair& p) {
         EXPECT_TRUE(p.firstcomputer->gui == p.second.window);
         EXPECT_TRUE(p.second.gui().computer == p.firstcomputer);
         EXPECT_TRUE(p.secondcomputer->gui.isnull());
         EXPECT_TRUE(p.first.gui().computer.isnull());
       }},
      {"window setgame with null unlinks and stores null",
       [](pair& p) { p.first.gui().setgame(nullptr); },
       [](pair& p) {
         EXPECT_TRUE(p.first.gui().game.isnull());
         EXPECT_TRUE(p.firstgame->gui.isnull());
       }},
      {"window setcomputer with null unlinks and stores null",
       [](pair& p) { p.first.gui().setcomputer(nullptr); },
       [](pair& p) {
         EXPECT_TRUE(p.first.gui().computer.isnull());
         EXPECT_TRUE(p.firstcomputer->gui.isnull());
       }},
      {"game setgui with null unlinks", [](pair& p) { p.firstgame->setgui(nullptr); },
       [](pair& p) {
         EXPECT_TRUE(p.firstgame->gui.isnull());
         EXPECT_TRUE(p.first.gui().game.isnull());
       }},
      {"computer setgui with null unlinks", [](pair& p) { p.firstcomputer->setgui(nullptr); },
       [](pair& p) {
         EXPECT_TRUE(p.firstcomputer->gui.isnull());
         EXPECT_TRUE(p.first.gui().computer.isnull());
       }},
      {"computer setgame with null keeps the current game",
       [](pair& p) { p.firstcomputer->setgame(nullptr); },
       [](pair& p) { EXPECT_TRUE(p.firstcomputer->game == p.firstgame); }},
      {"computer setgame takes another game, one way",
       [](pair& p) { p.firstcomputer->setgame(p.secondgame); },
       [](pair& p) {
         EXPECT_TRUE(p.firstcomputer->game == p.secondgame);
         EXPECT_TRUE(p.secondgame->gui == p.second.window);
       }},
      {"window removegame and removecomputer unlink both sides",
       [](pair& p) {
         p.first.gui().removegame();
         p.first.gui().removecomputer();
       },
       [](pair& p) {
         EXPECT_TRUE(p.first.gui().game.isnull());
         EXPECT_TRUE(p.firstgame->gui.isnull());
         EXPECT_TRUE(p.first.gui().computer.isnull());
         EXPECT_TRUE(p.firstcomputer->gui.isnull());
         EXPECT_TRUE(p.firstcomputer->game == p.firstgame) << "the computer keeps its game";
       }},
      {"game removegui clears the window's game", [](pair& p) { p.firstgame->removegui(); },
       [](pair& p) {
         EXPECT_TRUE(p.firstgame->gui.isnull());
         EXPECT_TRUE(p.first.gui().game.isnull());
         EXPECT_TRUE(p.first.gui().computer == p.firstcomputer);
       }},
      {"computer removegui clears the window's computer",
       [](pair& p) { p.firstcomputer->removegui(); },
       [](pair& p) {
         EXPECT_TRUE(p.firstcomputer->gui.isnull());
         EXPECT_TRUE(p.first.gui().computer.isnull());
         EXPECT_TRUE(p.first.gui().game == p.firstgame);
       }},
      {"getters return the linked objects", [](pair&) {},
       [](pair& p) {
         EXPECT_TRUE(p.first.gui().getgame() == p.firstgame);
         EXPECT_TRUE(p.first.gui().getcomputer() == p.firstcomputer);
         EXPECT_TRUE(p.firstgame->getgui() == p.first.window);
         EXPECT_TRUE(p.firstcomputer->getgui() == p.first.window);
         EXPECT_TRUE(p.firstcomputer->getgame() == p.firstgame);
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
         EXPECT_TRUE(p.firstgame->getgui().isnull());
         EXPECT_TRUE(p.firstcomputer->getgui().isnull());
       }},
  };
  for (const linkcase& each : table) {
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
      {"game board", [](pair& p) { return p.firstgame->boarddict; }, integer(5),
       [](pair& p, const ref<runtime::powerobject>& o) {
         p.firstgame->setboard(5, runtime::ref_cast<karrow_cell>(o));
       },
       [](pair& p) { return ref<runtime::powerobject>{p.firstgame->getboard(5)}; },
       [](pair& p) { p.firstgame->removeboard(5); }},
      {"cell neighbours", [](pair& p) { return p.firstgame->getboard(1)->neighbourdict; },
       runtime::any{"E"},
       [](pair& p, const ref<runtime::powerobject>& o) {
         p.firstgame->getboard(1)->setneighbour("E", runtime::ref_cast<karrow_cell>(o));
       },
       [](pair& p) {
         return ref<runtime::powerobject>{p.firstgame->getboard(1)->getneighbour("E")};
       },
       [](pair& p) { p.firstgame->getboard(1)->removeneighbour("E"); }},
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
