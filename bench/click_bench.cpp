// One answered click as a player feels it: a real X button press, held, and release on a free
// cell, timed from the moment the release reaches the program to the moment the computer's
// answer has been painted and flushed to the screen; beside it, one plain full repaint of the
// window, in the same run. Run under an X server (bench/click.sh).
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <set>
#include <vector>

#include "runtime/menuitem.h"
#include "runtime/qt/toolkit.h"
#include "runtime/window.h"
#include "ui/karrow_gui.h"
#include "ui/karrow_mainmenu.h"

namespace {

using clock_type = std::chrono::steady_clock;

double milliseconds(clock_type::time_point from, clock_type::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Times from the release to the end of the window's first repaint after the answer was marked.
class stopwatch : public QObject {
 public:
  explicit stopwatch(QWidget* frame) : frame{frame} {}

  clock_type::time_point released;
  bool answered{false};
  bool done{false};
  double elapsed{0};

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && !started) {
      started = true;
      released = clock_type::now();
    }
    const bool ours = watched == frame || watched == frame->windowHandle();
    if (!ours || event->type() != QEvent::UpdateRequest || !started || !answered || done) {
      return false;
    }
    // An update request repaints the window and flushes it to the server: delivered here, so
    // the time taken ends when that is done.
    watched->event(event);
    elapsed = milliseconds(released, clock_type::now());
    done = true;
    return true;
  }

 public:
  void reset() { started = answered = done = false; }

 private:
  QWidget* frame;
  bool started{false};
};

double percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[std::size_t(share * double(values.size() - 1))];
}

void report(const char* name, const std::vector<double>& values) {
  std::printf("%-26s median %7.3f ms  p90 %7.3f ms  (%zu samples)\n", name, percentile(values, 0.5),
              percentile(values, 0.9), values.size());
}

// One synchronous repaint of the whole window, flushed to the server. Every widget is marked
// first: the frame's repaint alone leaves out what its opaque client area covers, and paints
// the menu bar only.
double repaint_time(QWidget* frame) {
  const QList<QWidget*> widgets = frame->findChildren<QWidget*>();
  const auto start = clock_type::now();
  for (QWidget* each : widgets) each->update();
  frame->repaint();
  return milliseconds(start, clock_type::now());
}

// Notes which widgets are painted while it is installed.
class paint_log : public QObject {
 public:
  std::set<const QObject*> painted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted.insert(watched);
    return false;
  }
};

// The widgets on screen that one repaint left unpainted: none, or the comparison is unfair.
int unpainted_by_repaint(QWidget* frame) {
  paint_log log;
  QCoreApplication::instance()->installEventFilter(&log);
  repaint_time(frame);
  QCoreApplication::instance()->removeEventFilter(&log);
  int missed = log.painted.contains(frame) ? 0 : 1;
  for (const QWidget* each : frame->findChildren<QWidget*>()) {
    if (each->isVisible() && !each->size().isEmpty() && !log.painted.contains(each)) ++missed;
  }
  return missed;
}

// Waits, delivering events, until the condition holds or the time is up.
template <class condition>
bool wait_for(condition holds, std::chrono::milliseconds limit = std::chrono::seconds(2)) {
  const auto end = clock_type::now() + limit;
  while (!holds() && clock_type::now() < end) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return holds();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication toolkit{argc, argv};
  runtime::ref<karrow_gui> window;
  runtime::open(window);
  QMainWindow* frame = window->parts().frame;
  wait_for([&] { return frame->windowHandle() != nullptr && frame->windowHandle()->isExposed(); });
  const auto menu = runtime::ref_cast<karrow_mainmenu>(window->menuid());
  menu->computer_o->parts().command->trigger();

  if (const int missed = unpainted_by_repaint(frame)) {
    std::fprintf(stderr, "a full repaint left %d widgets unpainted\n", missed);
    return 1;
  }

  stopwatch watch{frame};
  toolkit.installEventFilter(&watch);
  constexpr int rounds = 60;
  constexpr std::array cells{1, 3, 5, 7, 9, 2, 4, 6, 8};
  std::vector<double> answered;
  std::vector<double> idle_repaints;
  for (int round = 0; round < rounds; ++round) {
    menu->new_->parts().command->trigger();
    wait_for([] { return false; }, std::chrono::milliseconds(50));  // the new board painted
    auto* cell = qobject_cast<QPushButton*>(
        window->getcellbutton(runtime::integer(cells.at(round % 9)))->parts().widget);
    const QPoint centre = cell->mapToGlobal(cell->rect().center());
    watch.reset();
    // The answer is marked inside the click; the next repaint after that is the one timed.
    QObject::connect(
        cell, &QPushButton::clicked, &watch, [&] { watch.answered = true; },
        Qt::SingleShotConnection);
    // Held down a tenth of a second, as a player holds it, while the program runs on; started
    // apart from the program, so its ending is not the program's to handle.
    QProcess::startDetached(
        QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
         QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
         QStringLiteral("0.1"), QStringLiteral("mouseup"), QStringLiteral("1")});
    const bool painted = wait_for([&] { return watch.done; });
    if (!painted) {
      std::fprintf(stderr, "round %d: no answer painted\n", round);
      return 1;
    }
    answered.push_back(watch.elapsed);
    // The repaint it is measured against comes after the same tenth of a second of idling, as
    // the click came after the press: caches and clocks as cold for both.
    wait_for([] { return false; }, std::chrono::milliseconds(100));
    idle_repaints.push_back(repaint_time(frame));
  }

  std::vector<double> repaints;
  repaints.reserve(rounds);
  for (int round = 0; round < rounds; ++round) repaints.push_back(repaint_time(frame));
  report("answered click", answered);
  report("full repaint after idling", idle_repaints);
  report("full repaint, back to back", repaints);
  std::printf("answered click / repaint after idling  %.2f at the median (goal at most 1.5)\n",
              percentile(answered, 0.5) / percentile(idle_repaints, 0.5));
  toolkit.removeEventFilter(&watch);
  window->close_window();
  runtime::destroy(window);
  runtime::open_windows().clear();
  return 0;
}
