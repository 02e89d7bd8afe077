#pragma once

#include <string>

#include "runtime/integer.h"
#include "runtime/nonvisualobject.h"
#include "runtime/ref.h"

class karrow_game;
class karrow_gui;

// The computer's side. On its turn it scores every free cell by the longest line either mark
// would make there and plays the lowest-numbered best cell through the window, as a click
// would. With an empty id it stands for a human opponent and never moves.
class karrow_computer : public runtime::nonvisualobject {
 public:
  std::string id;
  runtime::ref<karrow_game> game;
  runtime::ref<karrow_gui> gui;

  void checkturn();
  void selectcell();
  runtime::integer getmaxvalue(runtime::integer x);
  void setgame(const runtime::ref<karrow_game>& newgame);
  runtime::ref<karrow_game> getgame() const;
  void removegui();
  void setgui(const runtime::ref<karrow_gui>& newgui);
  runtime::ref<karrow_gui> getgui() const;

 protected:
  void constructor() override;
  void destructor() override;
};
