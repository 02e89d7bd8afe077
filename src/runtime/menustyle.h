#pragma once

#include <QProxyStyle>

namespace runtime {

// The desktop's style, except that an unchecked item of a menu draws no empty box. The items
// of a choice are all checkable for assistive technology, while the screen shows a mark only
// beside the chosen one.
class menustyle : public QProxyStyle {
 public:
  // One for the whole application, freed with it.
  static menustyle* instance();

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

}  // namespace runtime
