#pragma once

#include <QString>
#include <QWidget>

namespace runtime {

// Tells a screen reader what an event changed. Qt 6.4 has no announcement event, but AT-SPI
// readers speak a notification when it appears, so this one appears anew for each message.
// It has no size and paints nothing: the screen shows what it always showed.
class announcer : public QWidget {
 public:
  explicit announcer(QWidget* parent);

  void say(const QString& text);
  QString message() const { return news; }

 private:
  QString news;
};

}  // namespace runtime
