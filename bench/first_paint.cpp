#include "first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The process's proportional and private memory (PSS, USS) in KiB, as the kernel sums its
// mappings: shared library pages count by share in PSS and not at all in USS.
void print_memory() {
  std::ifstream rollup{"/proc/self/smaps_rollup"};
  long pss = 0;
  long uss = 0;
  std::string field;
  std::getline(rollup, field);  // the range the sums cover
  long kilobytes = 0;
  while (rollup >> field >> kilobytes) {
    if (field == "Pss:") pss = kilobytes;
    if (field == "Private_Clean:" || field == "Private_Dirty:") uss += kilobytes;
    rollup.ignore(16, '\n');
  }
  std::printf("memory %ld %ld\n", pss, uss);
  std::fflush(stdout);
}

class first_paint : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen) {
      seen = true;
      // Queued: the paint in hand and its flush to the screen finish first.
      QMetaObject::invokeMethod(
          QCoreApplication::instance(),
          [] {
            print_memory();
            std::_Exit(0);
          },
          Qt::QueuedConnection);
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
