#include "runtime/qt/chrome_palette.h"

#include <QApplication>
#include <QFile>
#include <QObject>
#include <QStandardPaths>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "runtime/qt/desktop_settings.h"

namespace runtime {
namespace {

// The desktop's palette, kept while a scheme of the chrome's own is applied.
std::optional<QPalette>& kept() {
  static std::optional<QPalette> palette;
  return palette;
}

bool kde_themed() {
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  return desktop != nullptr && std::strstr(desktop, "KDE") != nullptr;
}

// Whether any of KDE's settings files names the colours Qt's KDE theme starts from, a button's.
bool kde_colours_set() {
  const QStringList files = QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation,
                                                      QStringLiteral("kdeglobals"));
  return std::any_of(files.begin(), files.end(), [](const QString& path) {
    QFile file{path};
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("[Colors:Button]");
  });
}

}  // namespace

void chrome_palette::follow(desktop_settings* settings) {
  static bool following = false;
  if (following) return;
  following = true;
  if (kde_themed()) {
    // Without colours Qt's KDE theme falls back to a palette of KDE 3's.
    if (!kde_colours_set()) QApplication::setPalette(breeze_light());
    return;
  }
  const auto wanted = [settings] {
    if (settings->high_contrast()) return scheme::high_contrast;
    return settings->prefers_dark() ? scheme::dark : scheme::desktop;
  };
  QObject::connect(settings, &desktop_settings::changed, settings, [wanted] { apply(wanted()); });
  if (settings->answered()) apply(wanted());
}

QPalette chrome_palette::board() { return kept().value_or(QApplication::palette()); }

void chrome_palette::apply(scheme wanted) {
  static scheme applied = scheme::desktop;
  if (wanted == applied) return;
  if (!kept()) kept() = QApplication::palette();
  if (wanted == scheme::desktop) {
    QApplication::setPalette(*kept());
    kept().reset();
  } else {
    QApplication::setPalette(wanted == scheme::dark ? dark() : high_contrast());
  }
  applied = wanted;
  QToolTip::setPalette(QApplication::palette());
}

// libadwaita's dark colours: the window, the popovers menus open in, its accent for the
// highlight; disabled text at half strength.
QPalette chrome_palette::dark() {
  const QColor window{0x24, 0x24, 0x24};
  const QColor ink{0xff, 0xff, 0xff};
  const QColor faded{0x91, 0x91, 0x91};
  QPalette palette{ink,
                   window,
                   QColor{0x3c, 0x3c, 0x3c},
                   QColor{0x1b, 0x1b, 0x1b},
                   QColor{0x2a, 0x2a, 0x2a},
                   ink,
                   ink,
                   QColor{0x1e, 0x1e, 0x1e},
                   window};
  // The menus' popups are drawn in the base colour: GNOME's popover grey.
  palette.setColor(QPalette::Base, QColor{0x38, 0x38, 0x38});
  palette.setColor(QPalette::AlternateBase, QColor{0x2a, 0x2a, 0x2a});
  palette.setColor(QPalette::Button, QColor{0x30, 0x30, 0x30});
  palette.setColor(QPalette::Highlight, QColor{0x35, 0x84, 0xe4});
  palette.setColor(QPalette::HighlightedText, ink);
  palette.setColor(QPalette::ToolTipBase, QColor{0x38, 0x38, 0x38});
  palette.setColor(QPalette::ToolTipText, ink);
  palette.setColor(QPalette::Link, QColor{0x78, 0xae, 0xed});
  palette.setColor(QPalette::PlaceholderText, faded);
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText}) {
    palette.setColor(QPalette::Disabled, role, faded);
  }
  return palette;
}

// KDE's Breeze colour scheme, light: its window, view, selection and tooltip colours.
QPalette chrome_palette::breeze_light() {
  const QColor window{0xef, 0xf0, 0xf1};
  const QColor ink{0x23, 0x26, 0x27};
  const QColor view{0xfc, 0xfc, 0xfc};
  QPalette palette{ink,
                   window,
                   QColor{0xff, 0xff, 0xff},
                   QColor{0xa0, 0xa2, 0xa3},
                   QColor{0xbc, 0xbe, 0xbf},
                   ink,
                   view,
                   view,
                   window};
  palette.setColor(QPalette::AlternateBase, QColor{0xf7, 0xf7, 0xf7});
  palette.setColor(QPalette::Highlight, QColor{0x3d, 0xae, 0xe9});
  palette.setColor(QPalette::HighlightedText, view);
  palette.setColor(QPalette::ToolTipBase, QColor{0xf7, 0xf7, 0xf7});
  palette.setColor(QPalette::ToolTipText, ink);
  palette.setColor(QPalette::Link, QColor{0x29, 0x80, 0xb9});
  const QColor faded{0xa0, 0xa1, 0xa3};
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, faded);
  }
  return palette;
}

}  // namespace runtime

namespace runtime {

QPalette chrome_palette::high_contrast() {
  const QColor ink{Qt::black};
  const QColor paper{Qt::white};
  QPalette palette{ink, paper, paper, ink, ink, ink, ink, paper, paper};
  palette.setColor(QPalette::Button, paper);
  palette.setColor(QPalette::ButtonText, ink);
  palette.setColor(QPalette::Highlight, ink);
  palette.setColor(QPalette::HighlightedText, paper);
  palette.setColor(QPalette::ToolTipBase, paper);
  palette.setColor(QPalette::ToolTipText, ink);
  palette.setColor(QPalette::Link, QColor{0x00, 0x00, 0xa0});
  palette.setColor(QPalette::PlaceholderText, QColor{0x40, 0x40, 0x40});
  // Disabled text stays readable: a dark grey, 10:1 on white.
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText}) {
    palette.setColor(QPalette::Disabled, role, QColor{0x40, 0x40, 0x40});
  }
  palette.setColor(QPalette::Disabled, QPalette::HighlightedText, paper);
  return palette;
}

}  // namespace runtime
