#pragma once

#include <QToolButton>

#include "runtime/qt/caption_button.h"

namespace runtime {

// A button of the program's own title bar, drawn as the desktop draws it: a round one in a
// header bar, a flat one in the compact caption. The glyph is painted, so no icon theme is
// needed.
class title_button : public QToolButton {
 public:
  title_button(QWidget* caption, caption_button kind, bool round);

  // The glyph's colour, which follows the caption's active state.
  void set_ink(const QColor& colour);
  // A round one outlined in half the ink, as GNOME's are in high contrast.
  void set_outlined(bool value);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Where it lies in the window, logged for tests that click it from outside.
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void paint_outline(QPainter& painter) const;
  void paint_glyph(QPainter& painter) const;
  void log_place() const;

  caption_button kind;
  bool round;
  bool outlined{false};
  QColor ink;
};

}  // namespace runtime
