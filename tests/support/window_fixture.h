#pragma once

#include <array>
#include <string>
#include <vector>

#include "runtime/ref.h"
#include "ui/karrow_gui.h"

class QMessageBox;
class QPushButton;
class QWidget;
class karrow_game;
class karrow_computer;
class karrow_mainmenu;

// A main window opened the way the application opens it, closed and destroyed afterwards.
// Moves go through the real widgets: mouse clicks on the buttons, shortcuts on the window.
class test_window {
 public:
  test_window();
  ~test_window();
  test_window(const test_window&) = delete;
  test_window& operator=(const test_window&) = delete;

  karrow_gui& gui() const { return *window; }
  karrow_game& game() const;
  karrow_computer& computer() const;
  karrow_mainmenu& menu() const;

  // Cell k's button as the toolkit shows it.
  QPushButton* cell(int k) const;
  void click(int k) const;
  // Ctrl plus the letter, pressed on the active window.
  void press(char letter) const;
  void key(int qtkey) const;

  // The nine button texts as one string, cell 1 first, and which of them are enabled.
  std::string marks() const;
  // The game's nine cells as the rules hold them, "?" for a cell that holds null.
  std::string contents() const;
  std::string enabled() const;
  std::string result_text() const;
  // Lets the queued end of an event run, and the announcement that follows its paint, then
  // says what the notifications that appeared since the last call say, and takes them away
  // again. Empty when none appeared.
  std::vector<std::string> announced() const;
  // "human", "computer_x" or "computer_o": the one opponent item that is checked, or "" and
  // a test failure when it is not exactly one.
  std::string checked_opponent() const;

  runtime::ref<karrow_gui> window;
};

// The run-time error boxes in front of the user now.
std::vector<QMessageBox*> message_boxes();

// What a screen reader reads as the widget's name.
std::string spoken(QWidget* widget);
