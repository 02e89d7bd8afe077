#include "runtime/menustyle.h"

#include <QApplication>
#include <QPointer>
#include <QStyleOptionMenuItem>

namespace runtime {

menustyle* menustyle::instance() {
  static QPointer<menustyle> style;
  if (!style) {
    style = new menustyle;
    style->setParent(qApp);
  }
  return style;
}

void menustyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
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

}  // namespace runtime
