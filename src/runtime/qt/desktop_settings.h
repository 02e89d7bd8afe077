#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace runtime {

// The desktop's title bar settings, as the freedesktop settings portal gives them in GNOME's
// namespace for them (org.gnome.desktop.wm.preferences).
class desktop_settings {
 public:
  // Null where no portal answers within the patience, or it knows no such settings.
  static std::optional<desktop_settings> read();

  // A running portal answers in milliseconds; one the bus starts first takes a few hundred.
  static constexpr std::chrono::milliseconds patience{1000};

  // Which buttons the title bar shows, on which side: "appmenu:close", GNOME's default.
  std::string button_layout;
  // A Pango font description: "Cantarell Bold 11". Empty where the portal has none.
  std::string titlebar_font;
};

}  // namespace runtime
