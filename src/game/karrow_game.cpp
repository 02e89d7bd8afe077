#include "game/karrow_game.h"

#include "collections/classdict.h"
#include "collections/keyed.h"
#include "game/karrow_cell.h"
#include "runtime/lifecycle.h"
#include "runtime/link.h"
#include "ui/karrow_gui.h"

using runtime::integer;
using runtime::ref;

void karrow_game::createcells() {
  for (integer i = 1; i <= 9; ++i) {
    const ref<karrow_cell> acell = runtime::create<karrow_cell>();
    setboard(i, acell);
  }
}

void karrow_game::connectcells() {
  const integer n = -3;
  const integer s = 3;
  const integer e = 1;
  const integer w = -1;
  const integer mn = runtime::abs(n);
  for (integer i = 1; i <= 9; ++i) {
    const ref<karrow_cell> cell = getboard(i);
    cell->setneighbour("N", getboard(static_cast<integer>(i + n)));
    // The column tests keep the right column from linking to the next row's left, and back.
    if (runtime::mod(i, mn) != 0) {
      cell->setneighbour("NE", getboard(static_cast<integer>(i + n + e)));
      cell->setneighbour("E", getboard(static_cast<integer>(i + e)));
      cell->setneighbour("SE", getboard(static_cast<integer>(i + s + e)));
    }
    cell->setneighbour("S", getboard(static_cast<integer>(i + s)));
    if (runtime::mod(i, mn) != 1) {
      cell->setneighbour("NW", getboard(static_cast<integer>(i + n + w)));
      cell->setneighbour("W", getboard(static_cast<integer>(i + w)));
      cell->setneighbour("SW", getboard(static_cast<integer>(i + s + w)));
    }
  }
}

void karrow_game::startgame() {
  turnnumber = 0;
  gui->clearboard();
  clearboard();
  gui->enableboard();
  gui->displayresult("");
}

void karrow_game::clearboard() {
  for (integer i = 1; i <= boarddict->size(); ++i) {
    const ref<karrow_cell> cell = getboard(i);
    cell->contents = " ";
  }
}

void karrow_game::checkresult(integer number) {
  const ref<karrow_cell> cell = getboard(number);
  // Only lines through the cell just played can be new, so only those are looked at; and the
  // line test comes first, so a ninth move that completes a line wins.
  if (cell->getmaxline() == 3) {
    gui->disableboard();
    gui->displayresult(getactiveplayer() + wintext);
  } else if (turnnumber == 8) {
    gui->disableboard();
    gui->displayresult(drawtext);
  }
  turnnumber = static_cast<integer>(turnnumber + 1);
}

void karrow_game::selectcell(integer number) {
  const ref<karrow_cell> cell = getboard(number);
  cell->contents = getactiveplayer();
  checkresult(number);
}

std::string karrow_game::getactiveplayer() const {
  const integer position = runtime::mod(turnnumber, static_cast<integer>(players.size()));
  return players.substr(static_cast<std::size_t>(position), 1);
}

void karrow_game::removegui() { runtime::unlink(gui, &karrow_gui::game); }

void karrow_game::setgui(const ref<karrow_gui>& newgui) {
  runtime::link(this, gui, newgui, &karrow_gui::game, &karrow_gui::setgame);
}

ref<karrow_gui> karrow_game::getgui() const { return gui; }

ref<karrow_cell> karrow_game::getboard(integer index) const {
  return keyed_get<karrow_cell>(boarddict, index);
}

void karrow_game::setboard(integer index, const ref<karrow_cell>& newboard) {
  keyed_set(boarddict, index, newboard);
}

void karrow_game::removeboard(integer index) { keyed_remove(boarddict, index); }

void karrow_game::constructor() {
  gui = nullptr;
  boarddict = runtime::create<classdict>();
  createcells();
  connectcells();
}

void karrow_game::destructor() {
  runtime::unlink(gui, &karrow_gui::game);
  if (!boarddict) return;
  // The cells are the game's: they go with it, each once.
  for (integer i = 1; i <= 9; ++i) {
    const ref<karrow_cell> cell = getboard(i);
    if (cell) runtime::destroy(cell);
  }
  runtime::destroy(boarddict);
  boarddict = nullptr;
}
