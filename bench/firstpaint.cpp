#include "firstpaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <cstdlib>

namespace {

class firstpaint : public QObject {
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

void install() { QCoreApplication::instance()->installEventFilter(new firstpaint); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(install)

void endafterfirstpaint() {}
