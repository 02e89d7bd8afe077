#include "runtime/qt/caption_style.h"

#include <QApplication>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace runtime {
namespace {

// GNOME's header bar and the caption of the desktop the layouts were drawn for.
constexpr int header_bar_height = 46;
constexpr int compact_height = 19;

std::optional<caption_button> button_named(const QString& name) {
  if (name == QLatin1String("minimize")) return caption_button::minimize;
  if (name == QLatin1String("close")) return caption_button::close;
  // maximize: the size is fixed; appmenu, icon, spacer: nothing to show.
  return {};
}

// The buttons named on one side that are not shown yet: each is shown once, however often a
// layout names it.
std::vector<caption_button> buttons_in(const QString& side, std::vector<caption_button>& shown) {
  std::vector<caption_button> buttons;
  for (const QString& name : side.split(',', Qt::SkipEmptyParts)) {
    const std::optional<caption_button> button = button_named(name.trimmed());
    if (!button || std::find(shown.begin(), shown.end(), *button) != shown.end()) continue;
    buttons.push_back(*button);
    shown.push_back(*button);
  }
  return buttons;
}

// A title of 4 to 32 points fits the header bar; a size of 0, an infinite or an enormous one
// would hide the title or cover the caption with one glyph, so it leaves the application's.
bool sane_size(double points) { return std::isfinite(points) && points >= 4 && points <= 32; }

// The weight or slant a Pango description may end with, before its size.
bool styles(const QString& word, QFont& font) {
  static const std::array<std::pair<const char*, QFont::Weight>, 8> weights{{
      {"Thin", QFont::Thin},
      {"Light", QFont::Light},
      {"Regular", QFont::Normal},
      {"Normal", QFont::Normal},
      {"Medium", QFont::Medium},
      {"Semi-Bold", QFont::DemiBold},
      {"Bold", QFont::Bold},
      {"Heavy", QFont::Black},
  }};
  for (const auto& [name, weight] : weights) {
    if (word.compare(QLatin1String(name), Qt::CaseInsensitive) != 0) continue;
    font.setWeight(weight);
    return true;
  }
  if (word.compare(QLatin1String("Italic"), Qt::CaseInsensitive) == 0 ||
      word.compare(QLatin1String("Oblique"), Qt::CaseInsensitive) == 0) {
    font.setItalic(true);
    return true;
  }
  return false;
}

// "Cantarell Bold 11": family, styles, size in points. What is missing stays the
// application's.
QFont font_described(std::string_view description) {
  QFont font = QApplication::font();
  font.setBold(true);
  QStringList words = QString::fromUtf8(description.data(), qsizetype(description.size()))
                          .split(' ', Qt::SkipEmptyParts);
  if (words.isEmpty()) return font;
  font.setWeight(QFont::Normal);
  bool sized = false;
  const double points = words.last().toDouble(&sized);
  if (sized) {
    if (sane_size(points)) font.setPointSizeF(points);
    words.removeLast();
  }
  while (!words.isEmpty() && styles(words.last(), font)) words.removeLast();
  const QString family = words.join(' ').section(',', 0, 0).trimmed();
  if (!family.isEmpty()) font.setFamilies({family});
  return font;
}

}  // namespace

caption_style caption_style::compact() {
  caption_style style;
  style.font = font_described({});
  return style;
}

caption_style caption_style::header_bar(std::string_view button_layout, std::string_view title_font,
                                        bool dark, bool high_contrast) {
  caption_style style;
  style.header = true;
  style.dark = dark && !high_contrast;
  style.contrast = high_contrast;
  style.font = font_described(title_font);
  const QString layout = QString::fromUtf8(button_layout.data(), qsizetype(button_layout.size()));
  const qsizetype colon = layout.indexOf(':');
  std::vector<caption_button> shown;
  style.start = buttons_in(layout.left(colon < 0 ? layout.size() : colon), shown);
  style.end = colon < 0 ? std::vector<caption_button>{} : buttons_in(layout.mid(colon + 1), shown);
  if (style.start.empty() && style.end.empty()) style.end = {caption_button::close};
  return style;
}

int caption_style::height() const { return header ? header_bar_height : compact_height; }

}  // namespace runtime
