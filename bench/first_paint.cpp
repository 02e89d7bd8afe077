#include "first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <cstdlib>

namespace {

class first_paint : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen) {
      seen = true;
      // Queued: the paint in hand and its flush to the screen finish first.
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [] { std::_Exit(0); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen{false};
};

void install() { QCoreApplication::instance()->installEventFilter(new first_paint); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(install)

void end_after_first_paint() {}
