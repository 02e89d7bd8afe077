#include "runtime/qt/menu_look.h"

#include <cstdlib>
#include <cstring>

#include "runtime/qt/contrast.h"

namespace runtime {
namespace {

bool session_on(const char* name) {
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  return desktop != nullptr && std::strstr(desktop, name) != nullptr;
}

// A highlight that stands out this much from the popup, as a high-contrast scheme's does,
// stays solid: a tint would hide it.
constexpr double high_contrast = 7.0;

}  // namespace

menu_look::menu_look(desktop kind, int height, int room, int radius, int popup_radius)
    : kind{kind}, height{height}, room{room}, radius{radius}, popup_radius{popup_radius} {}

menu_look menu_look::base_style() { return {desktop::other, 0, 0, 0, 0}; }

// KMines under KWin 5.27 with Breeze Light and Dark: items 26 px at KDE's 10 pt, and at
// larger sizes the text's line and 8 px, as the base style makes them (39 px at 20 pt); 3 px
// between the popup's frame and its items, the highlight and the popup rounded by 3 px.
menu_look menu_look::breeze() { return {desktop::kde, 26, 3, 3, 3}; }

// GNOME Calculator 43's popover menu, light and dark: items 32 px, 6 px round them, the
// highlight rounded by 6 px, the popover by 12 px.
menu_look menu_look::adwaita() { return {desktop::gnome, 32, 6, 6, 12}; }

menu_look menu_look::of_desktop() {
  if (session_on("KDE")) return breeze();
  if (session_on("GNOME")) return adwaita();
  return base_style();
}

// Breeze's popup: its window colour three tenths of the way to its view colour, in a frame a
// quarter of the way to the text. libadwaita's popover: the view colour, its frame a little
// darker.
QColor menu_look::popup(const QPalette& colours) const {
  if (kind == desktop::kde) {
    return mix(colours.color(QPalette::Window), colours.color(QPalette::Base), 0.3);
  }
  return kind == desktop::gnome ? colours.color(QPalette::Base) : QColor{};
}

QColor menu_look::frame(const QPalette& colours) const {
  if (kind == desktop::kde) {
    return mix(colours.color(QPalette::Window), colours.color(QPalette::WindowText), 0.25);
  }
  return kind == desktop::gnome ? mix(popup(colours), Qt::black, 0.18) : QColor{};
}

// Breeze tints the popup with its highlight at 30 %; libadwaita with its text colour at 10 %,
// its light text being black at 80 %. The text keeps its colour on either, and reads at 4.5:1.
QColor menu_look::highlight(const QPalette& colours) const {
  const QColor accent = colours.color(QPalette::Highlight);
  const QColor popup = this->popup(colours);
  if (kind == desktop::other || contrast_ratio(accent, popup) >= high_contrast) return {};
  const QColor text = colours.color(QPalette::Text);
  const bool light = luminance(text) < luminance(popup);
  const QColor tint =
      kind == desktop::kde ? mix(popup, accent, 0.3) : mix(popup, text, light ? 0.08 : 0.1);
  return readable_highlight(tint, text);
}

// Breeze's: the highlight with 15 % of the text in it.
QColor menu_look::outline(const QPalette& colours) const {
  if (kind != desktop::kde) return {};
  return mix(colours.color(QPalette::Highlight), colours.color(QPalette::WindowText), 0.15);
}

}  // namespace runtime
