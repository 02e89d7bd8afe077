// The title bar the program draws where the compositor draws none: the buttons a desktop's
// layout names, in its look, active and inactive as the focus goes, and what its clicks do.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/qt/caption_bar.h"
#include "runtime/qt/caption_style.h"

using runtime::caption_bar;
using runtime::caption_style;

namespace {

using names = std::vector<std::string>;

// A window with the caption above an empty client area, shown.
struct captioned {
  explicit captioned(const caption_style& style) : bar{new caption_bar(&frame, style)} {
    frame.setMenuWidget(bar);
    frame.setCentralWidget(new QWidget);
    frame.resize(240, 100);
    frame.show();
    bar->layout()->activate();
  }
  QMainWindow frame;
  caption_bar* bar;
};

QAccessibleInterface* button(caption_bar* bar, int index) {
  return QAccessible::queryAccessibleInterface(bar)->child(index);
}

QRect place(caption_bar* bar, int index) {
  return qobject_cast<QWidget*>(button(bar, index)->object())->geometry();
}

// The buttons' names from left to right, split at the caption's middle.
std::pair<names, names> sides(caption_bar* bar) {
  std::pair<names, names> found;
  const int count = QAccessible::queryAccessibleInterface(bar)->childCount();
  for (int i = 0; i < count; ++i) {
    const std::string name = button(bar, i)->text(QAccessible::Name).toStdString();
    (place(bar, i).center().x() < bar->width() / 2 ? found.first : found.second).push_back(name);
  }
  return found;
}

// Pixels of another colour than the caption's own at that point: a glyph or a button drawn.
bool drawn(const QImage& shot, const QRect& where, QRgb background) {
  for (int y = where.top(); y <= where.bottom(); ++y) {
    for (int x = where.left(); x <= where.right(); ++x) {
      if (shot.pixel(x, y) != background) return true;
    }
  }
  return false;
}

struct layout_case {
  const char* layout;
  names start;
  names end;
};

}  // namespace

// GNOME's button-layout: names before the colon go to the left end, after it to the right,
// in order. Only what a fixed window can do is shown; a layout naming none of it gets close.
TEST(caption, shows_the_buttons_its_layout_names_at_the_ends_it_names) {
  const std::vector<layout_case> cases{
      {"appmenu:close", {}, {"Close"}},
      {":minimize,close", {}, {"Minimize", "Close"}},
      {"close,minimize:", {"Close", "Minimize"}, {}},
      {"", {}, {"Close"}},
      {"appmenu:minimize,maximize,close", {}, {"Minimize", "Close"}},
      {"close:minimize", {"Close"}, {"Minimize"}},
      {"menu:spacer,maximize", {}, {"Close"}},
      // Each button once, where it is first named.
      {"close,close:close,minimize,minimize", {"Close"}, {"Minimize"}},
  };
  for (const layout_case& each : cases) {
    SCOPED_TRACE(each.layout);
    captioned window{caption_style::header_bar(each.layout, "")};
    caption_bar* bar = window.bar;
    EXPECT_EQ(sides(bar), std::make_pair(each.start, each.end));
    const QImage shot = bar->grab().toImage();
    const QRgb background = shot.pixel(bar->width() / 2, 1);
    const int count = QAccessible::queryAccessibleInterface(bar)->childCount();
    for (int i = 0; i < count; ++i) {
      EXPECT_TRUE(drawn(shot, place(bar, i), background)) << "button " << i << " is not drawn";
      EXPECT_GE(place(bar, i).left(), 0);
      EXPECT_LE(place(bar, i).right(), bar->width() - 1);
    }
  }
}

// Where no desktop says how its title bars look: a compact caption with close at the right.
TEST(caption, without_the_desktops_settings_is_compact_with_close_at_the_right) {
  captioned window{caption_style::compact()};
  EXPECT_EQ(window.bar->height(), 19);
  EXPECT_EQ(sides(window.bar), std::make_pair(names{}, names{"Close"}));
  EXPECT_EQ(place(window.bar, 0).right(), window.bar->width() - 2);
}

// A layout of thousands of names, as a hostile or broken portal may send, still makes two
// buttons at most.
TEST(caption, a_huge_layout_makes_each_button_once) {
  std::string layout;
  for (int i = 0; i < 40000; ++i) layout += i % 2 == 0 ? "close," : "minimize,";
  layout += ":" + layout;
  const caption_style style = caption_style::header_bar(layout, "");
  EXPECT_EQ(style.at_start().size() + style.at_end().size(), 2U);
  captioned window{style};
  EXPECT_EQ(sides(window.bar), std::make_pair(names{"Close", "Minimize"}, names{}));
}

TEST(caption, reads_the_title_font_as_the_desktop_describes_it) {
  struct font_case {
    const char* description;
    const char* family;
    QFont::Weight weight;
    bool italic;
    double points;
  };
  const QFont standard = QApplication::font();
  const std::vector<font_case> cases{
      {"Cantarell Bold 11", "Cantarell", QFont::Bold, false, 11},
      {"DejaVu Sans 9", "DejaVu Sans", QFont::Normal, false, 9},
      {"Noto Sans Semi-Bold Italic 12.5", "Noto Sans", QFont::DemiBold, true, 12.5},
      {"Liberation Sans, Bold 10", "Liberation Sans", QFont::Bold, false, 10},
      {"Cantarell Light 11", "Cantarell", QFont::Light, false, 11},
      {"DejaVu Serif Oblique 10", "DejaVu Serif", QFont::Normal, true, 10},
      {"Source Sans Pro Heavy Italic 9", "Source Sans Pro", QFont::Black, true, 9},
      {"Inter Thin 12", "Inter", QFont::Thin, false, 12},
      // A name alone: the application's size.
      {"Cantarell", "Cantarell", QFont::Normal, false, standard.pointSizeF()},
      // Sizes no title can be drawn in leave the application's.
      {"Sans 0", "Sans", QFont::Normal, false, standard.pointSizeF()},
      {"Sans 10000", "Sans", QFont::Normal, false, standard.pointSizeF()},
      {"Sans inf", "Sans", QFont::Normal, false, standard.pointSizeF()},
      {"Sans 1e308", "Sans", QFont::Normal, false, standard.pointSizeF()},
      {"Sans 2147483648", "Sans", QFont::Normal, false, standard.pointSizeF()},
  };
  for (const font_case& each : cases) {
    SCOPED_TRACE(each.description);
    const QFont font = caption_style::header_bar("", each.description).title_font();
    EXPECT_EQ(font.families().value(0).toStdString(), each.family);
    EXPECT_EQ(font.weight(), each.weight);
    EXPECT_EQ(font.italic(), each.italic);
    EXPECT_DOUBLE_EQ(font.pointSizeF(), each.points);
  }
  // None described: the application's font, bold, as a title.
  const QFont none = caption_style::header_bar("", "").title_font();
  EXPECT_EQ(none.families(), standard.families());
  EXPECT_EQ(none.weight(), QFont::Bold);
}

// Its buttons are reached by name, as a screen reader reaches them, and do what they say.
TEST(caption, offers_minimize_then_close_by_name_and_both_work) {
  captioned window{caption_style::header_bar(":minimize,close", "")};
  QAccessibleInterface* caption = QAccessible::queryAccessibleInterface(window.bar);
  ASSERT_EQ(caption->childCount(), 2);
  EXPECT_EQ(place(window.bar, 0).top(), place(window.bar, 1).top());
  caption->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(window.frame.isMinimized());
  caption->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(window.frame.isVisible());
}

// GNOME's header bar names its buttons to screen readers only, with no tooltip; the compact
// caption's small buttons show their names as a classic desktop's do.
TEST(caption, only_the_compact_captions_buttons_show_a_tooltip) {
  const std::vector<std::pair<caption_style, bool>> cases{
      {caption_style::header_bar("appmenu:close", ""), false}, {caption_style::compact(), true}};
  for (const auto& [style, tooltip] : cases) {
    SCOPED_TRACE(style.is_header_bar() ? "header bar" : "compact");
    captioned window{style};
    const auto* close = qobject_cast<QWidget*>(button(window.bar, 0)->object());
    EXPECT_EQ(button(window.bar, 0)->text(QAccessible::Name).toStdString(), "Close");
    EXPECT_EQ(!close->toolTip().isEmpty(), tooltip);
  }
}

// A right click opens a window menu of what the fixed window allows, whichever buttons show.
TEST(caption, a_right_click_offers_minimize_and_close) {
  captioned window{caption_style::header_bar("appmenu:close", "")};
  const QPoint at{60, 9};
  QContextMenuEvent click{QContextMenuEvent::Mouse, at, window.bar->mapToGlobal(at)};
  QApplication::sendEvent(window.bar, &click);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr) << "no menu opened";
  names items;
  for (const QAction* action : menu->actions()) items.push_back(action->text().toStdString());
  EXPECT_EQ(items, (names{"Minimize", "Close"}));
  menu->actions().front()->trigger();
  menu->close();
  EXPECT_TRUE(window.frame.isMinimized());
}

namespace {

struct look_case {
  const char* look;
  caption_style style;
  QRgb active;
  QRgb inactive;
};

bool activate(QWidget& window) {
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  return QTest::qWaitForWindowActive(&window);
}

}  // namespace

// The caption shows whether its window is the active one, as a desktop's title bar does: the
// highlight colour in the compact look, GNOME's header bar grey turning lighter in its own,
// light or dark.
TEST(caption, is_drawn_active_while_its_window_has_the_focus_and_inactive_after) {
  const QPalette palette = QApplication::palette();
  const std::vector<look_case> cases{
      {"compact", caption_style::compact(),
       palette.color(QPalette::Active, QPalette::Highlight).rgb(),
       palette.color(QPalette::Inactive, QPalette::Mid).rgb()},
      {"header bar", caption_style::header_bar("appmenu:close", ""), 0xffebebeb, 0xfffafafa},
      {"dark header bar", caption_style::header_bar("appmenu:close", "", true), 0xff303030,
       0xff242424},
      {"high-contrast header bar", caption_style::header_bar("appmenu:close", "", false, true),
       0xffebebeb, 0xfffafafa},
  };
  for (const look_case& each : cases) {
    SCOPED_TRACE(each.look);
    captioned window{each.style};
    // What the window's backing store holds, as painted and flushed, waited for a while: a
    // grab of the widget would paint it afresh and hide a repaint that never came.
    const auto shows = [&](QRgb wanted) {
      return QTest::qWaitFor(
          [&] {
            const QImage shot =
                QGuiApplication::primaryScreen()->grabWindow(window.frame.winId()).toImage();
            return shot.pixel(60, 2) == wanted;
          },
          2000);
    };
    ASSERT_TRUE(activate(window.frame));
    EXPECT_TRUE(shows(each.active)) << "active";
    QWidget other;
    other.show();
    ASSERT_TRUE(activate(other));
    EXPECT_TRUE(shows(each.inactive)) << "inactive once another window has the focus";
    ASSERT_TRUE(activate(window.frame));
    EXPECT_TRUE(shows(each.active)) << "and active again";
  }
}

namespace {

int gap(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b));
}

// The pixels of a button's picture its glyph covers more than half, as places from the
// button's centre, and the box round them.
struct glyph {
  std::vector<QPointF> inked;
  QRectF box;
};

glyph glyph_of(const QImage& shot, const QRect& button) {
  // Off the glyph, inside the button's own fill.
  const QRgb fill = shot.pixel(button.center().x(), button.top() + button.height() / 6);
  // The glyph's ink: the pixel farthest from the fill.
  QRgb ink = fill;
  for (int y = button.top(); y <= button.bottom(); ++y) {
    for (int x = button.left(); x <= button.right(); ++x) {
      if (gap(shot.pixel(x, y), fill) > gap(ink, fill)) ink = shot.pixel(x, y);
    }
  }
  glyph found;
  if (ink == fill) return found;
  for (int y = button.top(); y <= button.bottom(); ++y) {
    for (int x = button.left(); x <= button.right(); ++x) {
      if (2 * gap(shot.pixel(x, y), fill) <= gap(ink, fill)) continue;
      const QPointF at = QPointF{x + 0.5, y + 0.5} - QRectF(button).center();
      found.inked.push_back(at);
      found.box |= QRectF(at - QPointF{0.5, 0.5}, QSizeF{1, 1});
    }
  }
  return found;
}

// The glyph as text, a line a row, for a failure's message.
std::string picture(const glyph& drawn) {
  std::string rows = "\n";
  for (double y = drawn.box.top() + 0.5; y < drawn.box.bottom(); ++y) {
    for (double x = drawn.box.left() + 0.5; x < drawn.box.right(); ++x) {
      rows += std::any_of(drawn.inked.begin(), drawn.inked.end(),
                          [&](const QPointF& each) {
                            return (each - QPointF{x, y}).manhattanLength() < 0.01;
                          })
                  ? '#'
                  : '.';
    }
    rows += '\n';
  }
  return rows;
}

bool inked_at(const glyph& drawn, const QPointF& at) {
  return std::any_of(drawn.inked.begin(), drawn.inked.end(),
                     [&](const QPointF& each) { return (each - at).manhattanLength() < 0.01; });
}

}  // namespace

// GNOME's header bar is 46 px tall with round buttons of 24 px in its middle, 6 px in from
// the ends; the compact caption's square buttons leave a pixel above and below.
TEST(caption, its_buttons_are_as_large_as_the_desktops_and_in_the_captions_middle) {
  struct size_case {
    const char* look;
    bool header;
    // KDE's font size, which grows what the program draws; 0 for the toolkit's own.
    double kde_points;
    int height;
    int side;
    int inset;
  };
  const std::vector<size_case> cases{
      {"header bar", true, 0, 46, 24, 6},
      {"compact", false, 0, 19, 17, 1},
      // Half as large again: the pixel the middle cannot split goes below the buttons.
      {"header bar, KDE's text at 15 pt", true, 15, 69, 36, 9},
      {"compact, KDE's text at 15 pt", false, 15, 29, 26, 2},
  };
  const QFont standard = QApplication::font();
  for (const size_case& each : cases) {
    SCOPED_TRACE(each.look);
    if (each.kde_points > 0) {
      setenv("XDG_CURRENT_DESKTOP", "KDE", 1);
      QFont larger = standard;
      larger.setPointSizeF(each.kde_points);
      QApplication::setFont(larger);
    }
    captioned window{each.header ? caption_style::header_bar("minimize:close", "")
                                 : caption_style::compact()};
    unsetenv("XDG_CURRENT_DESKTOP");
    QApplication::setFont(standard);
    EXPECT_EQ(window.bar->height(), each.height);
    const int count = QAccessible::queryAccessibleInterface(window.bar)->childCount();
    for (int i = 0; i < count; ++i) {
      const QRect at = place(window.bar, i);
      EXPECT_EQ(at.size(), QSize(each.side, each.side)) << "button " << i;
      EXPECT_EQ(at.top(), (each.height - each.side) / 2) << "button " << i;
    }
    EXPECT_EQ(place(window.bar, count - 1).right(), window.bar->width() - 1 - each.inset);
  }
}

// The glyphs as GNOME draws them, 8 px across: close a cross of both diagonals, minimize a bar
// along the glyph's bottom. Nothing else is drawn on a button: no ring round a round one, no
// frame round a square one.
TEST(caption, draws_close_as_a_cross_and_minimize_as_a_bar_in_8_px) {
  for (const caption_style& style :
       {caption_style::header_bar(":minimize,close", ""), caption_style::compact()}) {
    SCOPED_TRACE(style.is_header_bar() ? "header bar" : "compact");
    captioned window{style};
    const QImage shot = window.bar->grab().toImage();
    const int count = QAccessible::queryAccessibleInterface(window.bar)->childCount();
    for (int i = 0; i < count; ++i) {
      const bool close = button(window.bar, i)->text(QAccessible::Name) == "Close";
      SCOPED_TRACE(close ? "close" : "minimize");
      const glyph drawn = glyph_of(shot, place(window.bar, i));
      ASSERT_FALSE(drawn.inked.empty()) << "no glyph";
      // Pixels' centres lie on whole or half places from the button's centre.
      const double grid = place(window.bar, i).width() % 2 == 0 ? 0.5 : 0;
      // Strokes 8 px long and 1.5 px wide: the cross covers 8 pixels more than half where the
      // centre lies between pixels, 9 where it lies on one; the bar's round ends each reach
      // a pixel further.
      const int across = close ? (grid > 0 ? 8 : 9) : 10;
      EXPECT_EQ(drawn.box.width(), across) << picture(drawn);
      for (int whole = -3; whole < 3; ++whole) {
        const double d = whole + grid;
        if (close) {
          EXPECT_TRUE(inked_at(drawn, {d, d})) << "the falling diagonal at " << d << picture(drawn);
          EXPECT_TRUE(inked_at(drawn, {d, -d})) << "the rising diagonal at " << d << picture(drawn);
        } else {
          EXPECT_TRUE(inked_at(drawn, {d, drawn.box.bottom() - 0.5}))
              << "the bar at " << d << picture(drawn);
        }
      }
      if (close) {
        EXPECT_EQ(drawn.box.height(), drawn.box.width());
        EXPECT_FALSE(inked_at(drawn, {grid, drawn.box.top() + 0.5})) << "a cross, not a square";
      } else {
        EXPECT_LE(drawn.box.height(), 3) << "a bar, nothing above it" << picture(drawn);
        EXPECT_GE(drawn.box.top(), 2) << "along the glyph's bottom";
      }
    }
  }
}

namespace {

// A colour seen through another: INK, with its alpha, drawn over the opaque BEHIND.
QRgb over(QRgb ink, QRgb behind) {
  const double alpha = qAlpha(ink) / 255.0;
  const auto mixed = [&](int a, int b) { return int(std::lround(a * alpha + b * (1 - alpha))); };
  return qRgb(mixed(qRed(ink), qRed(behind)), mixed(qGreen(ink), qGreen(behind)),
              mixed(qBlue(ink), qBlue(behind)));
}

// The pixel in that part of the picture farthest from the background: the ink where a stroke
// covers a pixel whole.
QRgb core(const QImage& shot, const QRect& where, QRgb background) {
  QRgb farthest = background;
  for (int y = where.top(); y <= where.bottom(); ++y) {
    for (int x = where.left(); x <= where.right(); ++x) {
      if (gap(shot.pixel(x, y), background) > gap(farthest, background))
        farthest = shot.pixel(x, y);
    }
  }
  return farthest;
}

std::string hex(QRgb colour) { return QColor(colour).name().toStdString(); }

struct ink_case {
  const char* look;
  caption_style style;
  bool active;
  QRgb background;
  // The ink, and the fill a round button lays under its glyph.
  QRgb ink;
  double fill;
};

}  // namespace

// The title and the buttons' glyphs take the caption's ink, full while the window has the
// focus and faded to half after, as GNOME's header bar does (black at 80%, 40% unfocused);
// the compact caption writes in the palette's highlighted text on its highlight colour.
TEST(caption, writes_its_title_and_glyphs_in_the_ink_of_its_look_and_focus) {
  const QPalette palette = QApplication::palette();
  const std::vector<ink_case> cases{
      {"header bar", caption_style::header_bar("appmenu:close", ""), true, 0xffebebeb, 0xcc000000,
       0.1},
      {"header bar", caption_style::header_bar("appmenu:close", ""), false, 0xfffafafa, 0x66000000,
       0.1},
      // GNOME's dark style: white ink, faded to half unfocused as well.
      {"dark header bar", caption_style::header_bar("appmenu:close", "", true), true, 0xff303030,
       0xffffffff, 0.1},
      {"dark header bar", caption_style::header_bar("appmenu:close", "", true), false, 0xff242424,
       0x80ffffff, 0.1},
      // GNOME's high contrast: the light header bar's ink.
      {"high-contrast header bar", caption_style::header_bar("appmenu:close", "", false, true),
       true, 0xffebebeb, 0xcc000000, 0.1},
      {"high-contrast header bar", caption_style::header_bar("appmenu:close", "", false, true),
       false, 0xfffafafa, 0x66000000, 0.1},
      {"compact", caption_style::compact(), true,
       palette.color(QPalette::Active, QPalette::Highlight).rgb(),
       palette.color(QPalette::Active, QPalette::HighlightedText).rgb(), 0},
      {"compact", caption_style::compact(), false,
       palette.color(QPalette::Inactive, QPalette::Mid).rgb(),
       palette.color(QPalette::Inactive, QPalette::Text).rgb(), 0},
  };
  for (const ink_case& each : cases) {
    SCOPED_TRACE(std::string{each.look} + (each.active ? ", active" : ", inactive"));
    captioned window{each.style};
    window.frame.setWindowTitle("Karrow");
    QWidget other;
    other.show();
    ASSERT_TRUE(activate(window.frame));
    if (!each.active) {
      ASSERT_TRUE(activate(other));
    }
    caption_bar* bar = window.bar;
    const QPoint at = bar->mapTo(&window.frame, QPoint{0, 0});
    // Above the line of shade a header bar ends in.
    const QRect title = QRect{bar->width() / 2 - 30, 0, 60, bar->height() - 1}.translated(at);
    // The close glyph's upper left arm: one stroke only, away from where the strokes cross.
    const QRect arm{place(bar, 0).translated(at).topLeft(), place(bar, 0).size() / 2 - QSize{1, 1}};
    const QRgb fill = over(qRgba(qRed(each.ink), qGreen(each.ink), qBlue(each.ink),
                                 int(std::lround(qAlpha(each.ink) * each.fill))),
                           each.background);
    const QRgb title_ink = over(each.ink, each.background);
    const QRgb glyph_ink = over(each.ink, fill);
    // As painted for the window and flushed to the screen, so the repaints the focus asks for.
    QRgb title_seen = 0;
    QRgb glyph_seen = 0;
    const auto inked = [&] {
      const QImage shot =
          QGuiApplication::primaryScreen()->grabWindow(window.frame.winId()).toImage();
      title_seen = core(shot, title, each.background);
      glyph_seen = core(shot, arm, fill);
      return gap(title_seen, title_ink) <= 9 && gap(glyph_seen, glyph_ink) <= 9;
    };
    EXPECT_TRUE(QTest::qWaitFor(inked, 2000))
        << "title " << hex(title_seen) << " for " << hex(title_ink) << ", glyph " << hex(glyph_seen)
        << " for " << hex(glyph_ink);
  }
}

// GNOME's header bar ends in a line of shade along its bottom, which parts it from the menu
// bar below: the bottom row darker all along, the rows above it the header bar's own grey.
TEST(caption, a_header_bar_ends_in_a_line_of_shade) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    captioned window{caption_style::header_bar("appmenu:close", "", dark)};
    const QImage shot = window.bar->grab().toImage();
    const int bottom = shot.height() - 1;
    // Away from the rounded corners.
    const QRgb background = shot.pixel(shot.width() / 2, 2);
    for (int x = 0; x < shot.width(); ++x) {
      SCOPED_TRACE(x);
      ASSERT_EQ(shot.pixel(x, bottom - 1), background) << "the row above the line";
      const QRgb line = shot.pixel(x, bottom);
      EXPECT_LT(qGray(line), qGray(background)) << hex(line) << " on " << hex(background);
      EXPECT_GT(qGray(line), qGray(background) - 40) << "a shade, not a rule";
    }
  }
}

// GNOME's high-contrast header bar as GNOME Calculator draws it (measured): the line along its
// bottom darker than the light one's, focused and not, and each button ringed by a pixel of
// half its ink at the circle's top where the light one shows its fill there; light where the
// desktop also prefers dark, as the chrome's colours are then.
TEST(caption, a_high_contrast_header_bar_has_a_darker_line_and_ringed_buttons) {
  struct row {
    const char* look;
    caption_style style;
    QRgb line;
    QRgb line_unfocused;
    QRgb button_top;
  };
  const std::vector<row> table{
      {"light", caption_style::header_bar("appmenu:close", ""), 0xffcbcbcb, 0xffd9d9d9, 0xffd9d9d9},
      {"high contrast", caption_style::header_bar("appmenu:close", "", false, true), 0xff525252,
       0xff575757, 0xff828282},
      {"high contrast, dark preferred", caption_style::header_bar("appmenu:close", "", true, true),
       0xff525252, 0xff575757, 0xff828282},
  };
  for (const row& each : table) {
    SCOPED_TRACE(each.look);
    captioned window{each.style};
    QWidget other;
    other.show();
    const QPoint at = window.bar->mapTo(&window.frame, QPoint{0, 0});
    const QRect close = place(window.bar, 0).translated(at);
    const auto shows = [&](QRgb line, QRgb top) {
      return QTest::qWaitFor(
          [&] {
            const QImage shot =
                QGuiApplication::primaryScreen()->grabWindow(window.frame.winId()).toImage();
            return gap(shot.pixel(at.x() + 60, at.y() + window.bar->height() - 1), line) <= 3 &&
                   (top == 0 || gap(shot.pixel(close.center().x(), close.top()), top) <= 12);
          },
          2000);
    };
    ASSERT_TRUE(activate(window.frame));
    EXPECT_TRUE(shows(each.line, each.button_top)) << "focused";
    ASSERT_TRUE(activate(other));
    EXPECT_TRUE(shows(each.line_unfocused, 0)) << "unfocused";
  }
}

// The compact caption shows the window's icon at its left end, as the classic desktops do:
// its 16 px picture whole and unscaled, in the caption's middle, two pixels in.
TEST(caption, the_compact_caption_shows_the_windows_icon_sharp_in_its_middle) {
  QImage picture{16, 16, QImage::Format_RGB32};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) picture.setPixel(x, y, (x + y) % 2 == 0 ? 0xffc00000 : 0xff0000c0);
  }
  captioned window{caption_style::compact()};
  window.frame.setWindowIcon(QIcon{QPixmap::fromImage(picture)});
  const QImage shot = window.bar->grab().toImage();
  const int top = (window.bar->height() - 16) / 2;
  ASSERT_EQ(top, 1);
  EXPECT_EQ(shot.copy(3, top, 16, 16).convertToFormat(QImage::Format_RGB32), picture);
}
