#pragma once

#include <QPushButton>

namespace runtime {

// The toolkit's push button as a command button of the platform: Enter and Return press it as
// Space does, the arrow keys move the focus to the nearest enabled button in that direction,
// and the text of a disabled button stays readable against its face.
class push_button : public QPushButton {
 public:
  push_button();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  bool adjusting{false};

  void make_disabled_text_readable();
  // Runs a release that may click: the toolkit repaints a clicked button at once, before the
  // click's own changes, which repaint it again; one repaint after both shows the same.
  template <class release>
  void paint_once(release handle);
  QPushButton* neighbour(int key) const;
};

}  // namespace runtime
