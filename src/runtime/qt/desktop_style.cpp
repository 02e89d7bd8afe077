#include "runtime/qt/desktop_style.h"

#include <QApplication>
#include <QFileInfo>
#include <QIconEngine>
#include <QImageReader>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleOptionMenuItem>
#include <array>
#include <bit>
#include <string_view>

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

// The name under which QPixmap caches a picture loaded from a file: the path, then the file's
// time and size and the pixmap type written out byte by byte, low nibble first.
template <class number>
QString hex_bytes(number value) {
  static constexpr std::string_view digits{"0123456789abcdef"};
  QString text;
  for (const unsigned char byte : std::bit_cast<std::array<unsigned char, sizeof value>>(value)) {
    text += QChar::fromLatin1(digits.at(byte & 0xfU));
    text += QChar::fromLatin1(digits.at(byte >> 4U));
  }
  return text;
}

// Fusion draws a group box from a picture it loads by file name, which makes Qt ask every
// image-format plugin whether it can read it. Decoded here with its format named and put where
// that load looks first, it costs no plugin. This relies on how QPixmap names its cache
// entries; the start-up test fails when a Qt update changes that.
void decode_group_box_frame(const QStyle* base) {
  if (base->name() != QLatin1String("fusion")) return;
  const QFileInfo file{
      QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png")};
  const QString key = QStringLiteral("qt_pixmap") + file.absoluteFilePath() +
                      hex_bytes(uint(file.lastModified().toSecsSinceEpoch())) +
                      hex_bytes(quint64(file.size())) + hex_bytes(uint(0));
  QPixmap picture;
  if (QPixmapCache::find(key, &picture)) return;
  QImageReader reader{file.filePath(), "png"};
  // Named and not guessed: guessing asks every plugin whether it can read the picture.
  reader.setAutoDetectImageFormat(false);
  QPixmapCache::insert(key, QPixmap::fromImage(reader.read()));
}

}  // namespace

desktop_style::desktop_style() { decode_group_box_frame(baseStyle()); }

// Made the application's style, which empties the pixmap cache first.
void desktop_style::polish(QApplication* application) {
  QProxyStyle::polish(application);
  decode_group_box_frame(baseStyle());
}

desktop_style* desktop_style::instance() {
  static QPointer<desktop_style> style;
  if (!style) {
    style = new desktop_style;
    style->setParent(qApp);
  }
  return style;
}

void desktop_style::drawControl(ControlElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (element != CE_MenuItem || !item || item->checked ||
      item->checkType == QStyleOptionMenuItem::NotCheckable) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  QStyleOptionMenuItem unmarked{*item};
  unmarked.checkType = QStyleOptionMenuItem::NotCheckable;
  QProxyStyle::drawControl(element, &unmarked, painter, widget);
}

QIcon desktop_style::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                  const QWidget* widget) const {
  if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton) {
    return QProxyStyle::standardIcon(icon, option, widget);
  }
  return QIcon{new lazy_icon{baseStyle(), icon}};
}

}  // namespace runtime
