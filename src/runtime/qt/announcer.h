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
  // Says it once the window's pending paint is done: showing the notification asks the X
  // server where the pointer is, which would hold up the changes the player waits to see.
  void say_after_paint(const QString& text);
  QString message() const { return news; }

 protected:
  bool event(QEvent* event) override;

 private:
  QString news;
};

}  // namespace runtime
