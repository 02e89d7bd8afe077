#pragma once

#include <QWidget>
#include <vector>

#include "runtime/qt/caption_style.h"
#include "runtime/qt/compositor_window_menu.h"

class QHBoxLayout;
class QMenu;

namespace runtime {

class title_button;

// The title bar the program draws itself where the compositor draws none (Wayland on GNOME
// and weston). It offers only what a fixed-size window can do, move, minimize and close: the
// toolkit's own decoration would offer a maximize that the compositor then punishes.
class caption_bar : public QWidget {
 public:
  caption_bar(QWidget* frame, const caption_style& style);

  // Drawn anew in another look, as when the desktop's settings change while the program runs.
  void set_style(const caption_style& restyled);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // A double click maximizes on most desktops; a fixed window ignores it.
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void add_buttons(QHBoxLayout* row, const std::vector<caption_button>& kinds);
  bool shows_active() const;
  void show_activation(bool active);
  QColor background(bool active) const;
  QColor ink(bool active) const;

  QWidget* frame;
  caption_style style;
  QHBoxLayout* row;
  QMenu* window_menu;
  compositor_window_menu compositor_menu;
  std::vector<title_button*> buttons;
};

}  // namespace runtime
