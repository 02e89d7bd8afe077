#pragma once

#include <QPixmap>
#include <QProxyStyle>

#include "runtime/qt/menu_look.h"

class QStyleOptionButton;
class QStyleOptionMenuItem;

namespace runtime {

// The desktop's style, with what the program needs changed and nothing else:
// - an unchecked menu item draws no empty box, so the items of a choice can all be checkable
//   for assistive technology while the screen shows a mark only beside the chosen one;
// - the icons of a menu bar's overflow button, never shown in this window, are made only when
//   drawn, and an untitled group box's frame is drawn from a picture read with its format
//   named: otherwise Qt would load every image-format plugin to read them;
// - the shortcut letters of menus are underlined only while Alt is held, as GNOME and KDE
//   underline them;
// - a highlighted menu item's text reads at 4.5:1, on a darker shade of the highlight where
//   the desktop's own is too light;
// - a button with the keyboard's focus shows it as a ring two pixels wide, at 3:1 against its
//   face and what surrounds it, where Fusion draws a pixel-wide outline;
// - on KDE and GNOME a menu's popup, its items' height and their highlight are the desktop's
//   (`menu_look`), the popup's corners rounded where what lies behind it can show through;
//   the menu bar keeps the base style's;
// - a cell whose face does not stand out at 3:1 from the board round it has its edge drawn in
//   a colour that does, as with a dark or a high-contrast scheme on the black board.
class desktop_style : public QProxyStyle {
 public:
  // One for the whole application, freed with it.
  static desktop_style* instance();

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* answer) const override;
  // Watches the Alt key, for the whole application.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void polish(QWidget* widget) override;
  using QProxyStyle::polish;

  // The menus drawn as another desktop draws them, from now on.
  void use(const menu_look& look);

 private:
  desktop_style();

  void show_mnemonics(bool shown);
  void draw_push_button(const QStyleOptionButton& button, QPainter* painter,
                        const QWidget* widget) const;

  void draw_menu_item(const QStyleOptionMenuItem& item, QPainter* painter,
                      const QWidget* widget) const;

  QPixmap group_box_frame;
  menu_look menus{menu_look::of_desktop()};
  bool alt_held{false};
};

}  // namespace runtime
