#pragma once

#include <string>

#include "runtime/integer.h"
#include "runtime/nonvisualobject.h"
#include "runtime/ref.h"
#include "runtime/translation.h"

class classdict;
class karrow_cell;
class karrow_gui;

// The rules: nine linked cells, the turn counter, whose turn it is, and the judgement of each
// move, announced through the window.
class karrow_game : public runtime::nonvisualobject {
 public:
  runtime::integer turnnumber{0};
  std::string players{"XO"};
  std::string drawtext{runtime::translatable("It's a draw!!!")};
  std::string wintext{" is the winner!!!"};
  runtime::ref<karrow_gui> gui;
  runtime::ref<classdict> boarddict;

  void createcells();
  void connectcells();
  void startgame();
  void clearboard();
  void checkresult(runtime::integer number);
  void selectcell(runtime::integer number);
  std::string getactiveplayer() const;
  void removegui();
  void setgui(const runtime::ref<karrow_gui>& newgui);
  runtime::ref<karrow_gui> getgui() const;
  runtime::ref<karrow_cell> getboard(runtime::integer index) const;
  void setboard(runtime::integer index, const runtime::ref<karrow_cell>& newboard);
  void removeboard(runtime::integer index);

 protected:
  void constructor() override;
  void destructor() override;
};
