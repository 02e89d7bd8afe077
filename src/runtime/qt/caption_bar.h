#pragma once

#include <QWidget>

class QMenu;

namespace runtime {

// The title bar the program draws itself where the compositor draws none (Wayland). It offers
// only what a fixed-size window can do, move, minimize and close: the toolkit's own decoration
// would offer a maximize that the compositor then punishes by ending the program.
class caption_bar : public QWidget {
 public:
  // Height in pixels: the caption of the frame the window's layout was drawn for.
  caption_bar(QWidget* frame, int height);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // A double click maximizes on most desktops; a fixed window ignores it.
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QWidget* frame;
  QMenu* window_menu;
};

}  // namespace runtime
