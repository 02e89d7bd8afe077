#include "runtime/qt/desktop_style.h"

#include <qdrawutil.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QGroupBox>
#include <QIconEngine>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStyleOptionMenuItem>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "runtime/qt/contrast.h"
#include "runtime/qt/push_button.h"
#include "runtime/qt/x11_atoms.h"

namespace runtime {
namespace {

// An icon of the base style, made the first time something asks for its pixels.
class lazy_icon : public QIconEngine {
 public:
  lazy_icon(const QStyle* base, QStyle::StandardPixmap which) : base{base}, which{which} {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    made().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return made().pixmap(size, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return made().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return made().availableSizes(mode, state);
  }
  QIconEngine* clone() const override { return new lazy_icon{base, which}; }

 private:
  QPointer<const QStyle> base;
  QStyle::StandardPixmap which;
  QIcon icon;

  QIcon& made() {
    if (icon.isNull() && base) icon = base->standardIcon(which);
    return icon;
  }
};

// Fusion draws a group box's frame from a picture it loads by file name, which makes Qt ask
// every image-format plugin whether it can read it. Read here with its format named, it costs
// no plugin; where it cannot be read, the base style draws the frame itself.
QPixmap fusion_group_box_frame(const QStyle* base) {
  if (base->name() != QLatin1String("fusion")) return {};
  QImageReader reader{
      QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"), "png"};
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

bool keyboard_focused(const QStyleOption& option) {
  return option.state.testFlag(QStyle::State_HasFocus) &&
         option.state.testFlag(QStyle::State_KeyboardFocusChange);
}

// Where Fusion draws a focused button's outline a pixel wide in a shade of the highlight, a
// ring two pixels wide that stands out from the face inside it and what surrounds the button,
// which the button's window colour is.
void draw_focus_ring(const QStyleOption& option, QPainter* painter) {
  constexpr double width{2};
  constexpr double radius{2};
  const QPalette& colours = option.palette;
  const QColor ring = ring_colour(colours.color(QPalette::Highlight),
                                  colours.color(QPalette::Button), colours.color(QPalette::Window));
  const QRectF outer{option.rect};
  QPainterPath band;
  band.addRoundedRect(outer, radius, radius);
  QPainterPath inside;
  inside.addRect(outer.adjusted(width, width, -width, -width));
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->fillPath(band.subtracted(inside), ring);
  painter->restore();
}

// Where a cell's face does not stand out from the board round it, its edge is drawn in a colour
// that does, a pixel inside the style's own outline: that stays in the board's colour between
// two cells, so a focus ring stands out from the cells beside it as from the board.
void draw_edge(const QStyleOption& option, QPainter* painter) {
  const QPalette& colours = option.palette;
  const QColor edge = edge_colour(colours.color(QPalette::Button), colours.color(QPalette::Window),
                                  colours.color(QPalette::Active, QPalette::ButtonText));
  if (!edge.isValid()) return;
  constexpr double radius{2};
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(QPen{edge, 1});
  painter->setBrush(Qt::NoBrush);
  painter->drawRoundedRect(QRectF{option.rect}.adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
  painter->restore();
}

// A menu item as the style draws it, but with a highlight its text reads on, and an unchecked
// item with no empty box.
QStyleOptionMenuItem readable_item(const QStyleOptionMenuItem& item) {
  QStyleOptionMenuItem shown{item};
  shown.palette.setColor(QPalette::Highlight,
                         readable_highlight(item.palette.color(QPalette::Highlight),
                                            item.palette.color(QPalette::HighlightedText)));
  if (!item.checked) shown.checkType = QStyleOptionMenuItem::NotCheckable;
  return shown;
}

// Whether a popup's transparent corners show what lies behind it: on Wayland always; on X11
// only while a compositing manager holds the screen's selection, else they would be black.
// Qt 6 has no public question for it. Menus go to the first screen, as nearly every X server
// has only the one.
bool popups_can_be_round() {
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return true;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return false;
  const xcb_atom_t selection = atom(connection, ask_atom(connection, "_NET_WM_CM_S0"));
  if (selection == XCB_ATOM_NONE) return false;
  const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner{
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection),
                                    nullptr),
      &std::free};
  return owner && owner->owner != XCB_NONE;
}

}  // namespace

desktop_style::desktop_style() : group_box_frame{fusion_group_box_frame(baseStyle())} {}

desktop_style* desktop_style::instance() {
  static QPointer<desktop_style> style;
  if (!style) {
    style = new desktop_style;
    style->setParent(qApp);
    qApp->installEventFilter(style);
  }
  return style;
}

void desktop_style::drawControl(ControlElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  if (element == CE_PushButton && button) {
    draw_push_button(*button, painter, widget);
    return;
  }
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if ((element != CE_MenuItem && element != CE_MenuBarItem) || !item) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  if (element == CE_MenuItem) {
    draw_menu_item(*item, painter, widget);
    return;
  }
  const QStyleOptionMenuItem shown = readable_item(*item);
  QProxyStyle::drawControl(element, &shown, painter, widget);
}

// A button as the style draws it, a cell with its edge where the face does not show it, and the
// keyboard's focus as a ring over both.
void desktop_style::draw_push_button(const QStyleOptionButton& button, QPainter* painter,
                                     const QWidget* widget) const {
  const bool focused = keyboard_focused(button);
  QStyleOptionButton drawn{button};
  if (focused) drawn.state &= ~State_HasFocus;
  QProxyStyle::drawControl(CE_PushButton, &drawn, painter, widget);
  if (dynamic_cast<const push_button*>(widget) != nullptr) draw_edge(button, painter);
  if (focused) draw_focus_ring(button, painter);
}

// Where the desktop tints a highlighted item, the tint with its rounded corners, then the item
// on it as the base style draws one that is not highlighted: in the text's own colour.
void desktop_style::draw_menu_item(const QStyleOptionMenuItem& item, QPainter* painter,
                                   const QWidget* widget) const {
  QStyleOptionMenuItem shown = readable_item(item);
  const QColor tint = menus.highlight(item.palette);
  const bool lit = item.state.testFlag(State_Selected) && item.state.testFlag(State_Enabled);
  if (lit && tint.isValid()) {
    const double radius = menus.corner();
    const QColor outline = menus.outline(item.palette);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(outline.isValid() ? QPen{outline} : QPen{Qt::NoPen});
    painter->setBrush(tint);
    painter->drawRoundedRect(QRectF{item.rect}.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter->restore();
    shown.state &= ~State_Selected;
  }
  QProxyStyle::drawControl(CE_MenuItem, &shown, painter, widget);
}

// A menu's popup in the desktop's colour and frame; an untitled group box's frame as Fusion
// draws it: its picture stretched round the box, a few pixels below the top.
void desktop_style::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
  const QColor popup = menus.popup(option->palette);
  if (element == PE_PanelMenu && popup.isValid()) {
    const bool round = widget != nullptr && widget->testAttribute(Qt::WA_TranslucentBackground);
    const double radius = round ? menus.popup_corner() : 0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, round);
    painter->setPen(menus.frame(option->palette));
    painter->setBrush(popup);
    painter->drawRoundedRect(QRectF{option->rect}.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter->restore();
    return;
  }
  const auto* box = qobject_cast<const QGroupBox*>(widget);
  if (element != PE_FrameGroupBox || group_box_frame.isNull() || box == nullptr ||
      box->isCheckable() || !box->title().isEmpty()) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  constexpr int top_margin{3};
  qDrawBorderPixmap(painter, option->rect.adjusted(0, top_margin, 0, 0), QMargins{6, 6, 6, 6},
                    group_box_frame);
}

QIcon desktop_style::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                  const QWidget* widget) const {
  if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton) {
    return QProxyStyle::standardIcon(icon, option, widget);
  }
  return QIcon{new lazy_icon{baseStyle(), icon}};
}

int desktop_style::pixelMetric(PixelMetric metric, const QStyleOption* option,
                               const QWidget* widget) const {
  // The base style's popup has no room for a frame: the items start at its edge.
  if ((metric == PM_MenuHMargin || metric == PM_MenuVMargin) && !menus.is_base_style()) {
    return 1 + menus.padding();
  }
  return QProxyStyle::pixelMetric(metric, option, widget);
}

// A menu item as tall as the desktop's, or taller where the text needs it.
QSize desktop_style::sizeFromContents(ContentsType type, const QStyleOption* option,
                                      const QSize& size, const QWidget* widget) const {
  QSize wanted = QProxyStyle::sizeFromContents(type, option, size, widget);
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (type != CT_MenuItem || item == nullptr ||
      item->menuItemType == QStyleOptionMenuItem::Separator || menus.is_base_style()) {
    return wanted;
  }
  wanted.setHeight(std::max(wanted.height(), menus.item_height()));
  return wanted;
}

void desktop_style::use(const menu_look& look) { menus = look; }

void desktop_style::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  // Set before the popup's window is made, as it is then made with an alpha channel.
  if (qobject_cast<QMenu*>(widget) != nullptr && !menus.is_base_style() && popups_can_be_round()) {
    widget->setAttribute(Qt::WA_TranslucentBackground, true);
  }
}

int desktop_style::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* answer) const {
  if (hint == SH_UnderlineShortcut) return alt_held ? 1 : 0;
  return QProxyStyle::styleHint(hint, option, widget, answer);
}

bool desktop_style::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    if (dynamic_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) {
      show_mnemonics(type == QEvent::KeyPress);
    }
  } else if (type == QEvent::ApplicationDeactivate) {
    // The release may go to another program.
    show_mnemonics(false);
  }
  return QProxyStyle::eventFilter(watched, event);
}

void desktop_style::show_mnemonics(bool shown) {
  if (alt_held == shown) return;
  alt_held = shown;
  for (QWidget* each : QApplication::allWidgets()) {
    if (qobject_cast<QMenuBar*>(each) || qobject_cast<QMenu*>(each)) each->update();
  }
}

}  // namespace runtime
