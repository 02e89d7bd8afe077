#include "player/karrow_computer.h"

#include "game/karrow_cell.h"
#include "game/karrow_game.h"
#include "runtime/link.h"
#include "ui/karrow_gui.h"

using runtime::integer;
using runtime::ref;

void karrow_computer::checkturn() {
  if (id == game->getactiveplayer()) selectcell();
}

void karrow_computer::selectcell() {
  integer selection = -1;
  integer maxi = 0;
  for (integer i = 1; i <= 9; ++i) {
    const ref<karrow_cell> cell = game->getboard(i);
    if (cell->contents != " ") continue;
    const integer temp = getmaxvalue(i);
    // Only a strictly better score moves the choice, so ties go to the lowest cell.
    if (maxi < temp || selection == -1) {
      maxi = temp;
      selection = i;
    }
  }
  if (selection != -1) gui->cellbuttonclick(selection);
}

integer karrow_computer::getmaxvalue(integer x) {
  const ref<karrow_cell> cell = game->getboard(x);
  integer retvalue = -1;
  const std::string& players = game->players;
  for (std::size_t i = 0; i < players.size(); ++i) {
    cell->contents = players.substr(i, 1);
    const integer temp = cell->getmaxline();
    if (retvalue < temp || retvalue == -1) retvalue = temp;
  }
  // Scoring only ever looks at free cells, so this leaves the board as it was.
  cell->contents = " ";
  return retvalue;
}

void karrow_computer::setgame(const ref<karrow_game>& newgame) {
  if (newgame.isnull()) return;
  game = newgame;
}

ref<karrow_game> karrow_computer::getgame() const { return game; }

void karrow_computer::removegui() { runtime::unlink(gui, &karrow_gui::computer); }

void karrow_computer::setgui(const ref<karrow_gui>& newgui) {
  runtime::link(this, gui, newgui, &karrow_gui::computer, &karrow_gui::setcomputer);
}

ref<karrow_gui> karrow_computer::getgui() const { return gui; }

void karrow_computer::constructor() {
  game = nullptr;
  gui = nullptr;
}

void karrow_computer::destructor() {
  game = nullptr;
  runtime::unlink(gui, &karrow_gui::computer);
}
