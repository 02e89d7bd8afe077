#pragma once

#include <array>
#include <string>

#include "runtime/commandbutton.h"
#include "runtime/groupbox.h"
#include "runtime/integer.h"
#include "runtime/ref.h"
#include "runtime/statictext.h"
#include "runtime/window.h"

class classdict;
class karrow_computer;
class karrow_game;

// The main window: nine cell buttons, the result text and the board frame. It makes and links
// the game and the computer, and every move, a click or the computer's, goes through
// cellbuttonclick.
class karrow_gui : public runtime::window {
 public:
  karrow_gui();

  runtime::ref<runtime::commandbutton> cellbutton1;
  runtime::ref<runtime::commandbutton> cellbutton2;
  runtime::ref<runtime::commandbutton> cellbutton3;
  runtime::ref<runtime::commandbutton> cellbutton4;
  runtime::ref<runtime::commandbutton> cellbutton5;
  runtime::ref<runtime::commandbutton> cellbutton6;
  runtime::ref<runtime::commandbutton> cellbutton7;
  runtime::ref<runtime::commandbutton> cellbutton8;
  runtime::ref<runtime::commandbutton> cellbutton9;
  runtime::ref<runtime::statictext> result;
  runtime::ref<runtime::groupbox> board;

  runtime::ref<karrow_computer> computer;
  runtime::ref<karrow_game> game;
  runtime::ref<classdict> cellbuttondict;

  void disableboard();
  void enableboard();
  void clearboard();
  void displayresult(const std::string& text);
  void cellbuttonclick(runtime::integer index);
  void removecomputer();
  void setcomputer(const runtime::ref<karrow_computer>& newcomputer);
  runtime::ref<karrow_computer> getcomputer() const;
  void removegame();
  void setgame(const runtime::ref<karrow_game>& newgame);
  runtime::ref<karrow_game> getgame() const;
  runtime::ref<runtime::commandbutton> getcellbutton(runtime::integer index) const;
  void setcellbutton(runtime::integer index,
                     const runtime::ref<runtime::commandbutton>& newcellbutton);
  void removecellbutton(runtime::integer index);

 protected:
  void create() override;
  void destroy() override;
  void open() override;
  void close() override;
  void constructor() override;
  void destructor() override;

 private:
  // The named buttons by number, for the loops that make, link and free them; everything else
  // reaches a cell through getcellbutton.
  static const std::array<runtime::ref<runtime::commandbutton> karrow_gui::*, 9> cell_buttons;

  // What the constructor made; the window releases it when it is destroyed.
  runtime::ref<karrow_game> made_game;
  runtime::ref<karrow_computer> made_computer;
};
