#pragma once

#include <QFont>
#include <string_view>
#include <vector>

#include "runtime/qt/caption_button.h"

namespace runtime {

// How the program's own title bar looks. Where the desktop's settings answer, as GNOME's
// header bar: taller, in its colours, with the buttons its layout names. Elsewhere a compact
// caption in the palette's colours with a close button.
class caption_style {
 public:
  static caption_style compact();
  // GNOME's "start:end" layout (buttons at the left end, a colon, buttons at the right end)
  // and title font, light or dark. Only the buttons a fixed-size window can honour are kept,
  // each once, where it is first named; a layout that names none of them gets close at the
  // right end, so the mouse can always close the window. A title font size out of reason
  // leaves the application's.
  // Where GNOME asks for high contrast, its high-contrast look, light as the chrome's colours
  // are then, whatever the preference.
  static caption_style header_bar(std::string_view button_layout, std::string_view title_font,
                                  bool dark = false, bool high_contrast = false);

  bool is_header_bar() const { return header; }
  // GNOME's dark header bar, where the desktop prefers dark.
  bool is_dark() const { return dark; }
  // GNOME's high-contrast header bar: a darker line along its bottom, its buttons outlined.
  bool is_high_contrast() const { return contrast; }
  // In pixels at 96 dpi.
  int height() const;
  const std::vector<caption_button>& at_start() const { return start; }
  const std::vector<caption_button>& at_end() const { return end; }
  QFont title_font() const { return font; }

 private:
  bool header{false};
  bool dark{false};
  bool contrast{false};
  std::vector<caption_button> start;
  std::vector<caption_button> end{caption_button::close};
  QFont font;
};

}  // namespace runtime
