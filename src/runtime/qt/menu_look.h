#pragma once

#include <QColor>
#include <QPalette>

namespace runtime {

// How the desktop's own programs draw a menu's popup and its items, as measured beside them:
// KDE's Breeze (KMines) and GNOME's libadwaita popover menus (GNOME Calculator 43). Elsewhere
// the base style's own look is kept.
class menu_look {
 public:
  static menu_look base_style();
  static menu_look breeze();
  static menu_look adwaita();
  // By the desktop the session names.
  static menu_look of_desktop();

  // Whether the look changes anything of the base style's.
  bool is_base_style() const { return kind == desktop::other; }
  // An item's least height and the room between the popup's frame and its items, in pixels:
  // the desktops keep them as they are at any font size, larger text only making an item
  // taller where its line needs it.
  int item_height() const { return height; }
  int padding() const { return room; }
  // The highlight's corner radius and the popup's, in pixels.
  int corner() const { return radius; }
  int popup_corner() const { return popup_radius; }
  // The popup's own colour and its frame's, or invalid colours where the base style's stay.
  QColor popup(const QPalette& colours) const;
  QColor frame(const QPalette& colours) const;
  // What a highlighted item is drawn on, under the text's own colour; an invalid colour where
  // the base style's solid highlight stays.
  QColor highlight(const QPalette& colours) const;
  // The highlight's outline, or an invalid colour for none.
  QColor outline(const QPalette& colours) const;

 private:
  enum class desktop { other, kde, gnome };

  menu_look(desktop kind, int height, int room, int radius, int popup_radius);

  desktop kind;
  int height;
  int room;
  int radius;
  int popup_radius;
};

}  // namespace runtime
