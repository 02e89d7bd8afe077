// A bare Qt Widgets window of the same make-up as Karrow's: a fixed main window with two menus
// and four shortcut items, nine push buttons and a frame, a label, a black client area, the same
// fonts. It ends after its first paint, as Karrow's start does.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include "first_paint.h"

int main(int argc, char** argv) {
  end_after_first_paint();
  QApplication app{argc, argv};
  QMainWindow window;
  window.setWindowTitle("Karrow");
  QMenu* game = window.menuBar()->addMenu("&Game");
  game->addAction("&New\tCtrl+N")->setShortcut(QKeySequence{"Ctrl+N"});
  QMenu* opponent = window.menuBar()->addMenu("&Opponent");
  for (const char* item : {"&Human\tCtrl+H", "Computer &X\tCtrl+X", "Computer &O\tCtrl+O"}) {
    opponent->addAction(item);
  }
  opponent->actions()[0]->setShortcut(QKeySequence{"Ctrl+H"});
  opponent->actions()[1]->setShortcut(QKeySequence{"Ctrl+X"});
  opponent->actions()[2]->setShortcut(QKeySequence{"Ctrl+O"});
  opponent->actions()[0]->setCheckable(true);
  opponent->actions()[0]->setChecked(true);

  auto* client = new QWidget;
  client->setFixedSize(234, 266);
  QPalette black = client->palette();
  black.setColor(QPalette::Window, Qt::black);
  client->setPalette(black);
  client->setAutoFillBackground(true);
  auto* board = new QGroupBox(client);
  board->setGeometry(0, 0, 239, 206);
  board->setEnabled(false);
  QFont marks{"Arial"};
  marks.setPointSize(24);
  marks.setBold(true);
  for (int k = 0; k < 9; ++k) {
    auto* button = new QPushButton(" ", client);
    button->setFont(marks);
    button->setGeometry(31 + 59 * (k % 3), 35 + 48 * (k / 3), 59, k < 6 ? 48 : 46);
  }
  auto* result = new QLabel(client);
  QFont text{"Arial"};
  text.setPointSize(18);
  text.setBold(true);
  result->setFont(text);
  result->setGeometry(1, 224, 240, 37);
  result->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QPalette yellow = result->palette();
  yellow.setColor(QPalette::WindowText, Qt::yellow);
  result->setPalette(yellow);
  board->lower();
  window.setCentralWidget(client);
  window.layout()->setSizeConstraint(QLayout::SetFixedSize);
  window.show();
  return QApplication::exec();
}
