// Plays 10,000 games through the window (offscreen, the computer as O, clicks on free cells
// chosen by a seeded generator) and prints the time per game over the first and the last
// thousand, and the process's memory after each thousand, to show neither grows with games
// played. Resident memory includes what the allocator keeps in hand; heap in use is what is
// actually allocated.
#include <malloc.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "runtime/menuitem.h"
#include "runtime/qt/toolkit.h"
#include "runtime/window.h"
#include "ui/karrow_gui.h"
#include "ui/karrow_mainmenu.h"

namespace {

// A line of /proc/self/status in KiB. The peak is read from the same counters as the resident
// size: getrusage's maximum lags behind them and could print a peak below the resident size.
long status_kilobytes(const std::string& field) {
  std::ifstream status{"/proc/self/status"};
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + field.size());
  }
  return 0;
}

long resident_kilobytes() { return status_kilobytes("VmRSS:"); }

long peak_kilobytes() { return status_kilobytes("VmHWM:"); }

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication toolkit{argc, argv};
  runtime::ref<karrow_gui> window;
  runtime::open(window);
  const auto menu = runtime::ref_cast<karrow_mainmenu>(window->menuid());
  menu->computer_o->parts().command->trigger();

  constexpr int games = 10000;
  constexpr int block = 1000;
  std::mt19937 random{20261218};
  // Every figure's place is made and written before the first game: grown or first written
  // as the games go, the record itself would show in the memory it measures.
  std::vector<double> milliseconds(games);
  std::vector<long> memory(games / block);
  std::vector<std::size_t> heap(games / block);
  for (int game = 0; game < games; ++game) {
    const auto start = std::chrono::steady_clock::now();
    menu->new_->parts().command->trigger();
    for (;;) {
      std::vector<QPushButton*> free;
      for (runtime::integer k = 1; k <= 9; ++k) {
        auto* button = qobject_cast<QPushButton*>(window->getcellbutton(k)->parts().widget);
        if (button->isEnabled()) free.push_back(button);
      }
      if (free.empty()) break;
      QTest::mouseClick(free[random() % free.size()], Qt::LeftButton);
    }
    QApplication::processEvents();
    milliseconds.at(std::size_t(game)) =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if ((game + 1) % block == 0) {
      memory.at(std::size_t(game / block)) = resident_kilobytes();
      heap.at(std::size_t(game / block)) = mallinfo2().uordblks;
    }
  }

  const auto mean = [&](int from) {
    double sum = 0;
    for (int i = from; i < from + block; ++i) sum += milliseconds[std::size_t(i)];
    return sum / block;
  };
  for (int b = 0; b < games / block; ++b) {
    std::printf("games %5d-%5d  %.4f ms per game  resident %ld KiB  heap in use %zu KiB\n",
                b * block + 1, (b + 1) * block, mean(b * block), memory[std::size_t(b)],
                heap[std::size_t(b)] / 1024);
  }
  std::printf("games played          %d\n", games);
  std::printf("first %d games       %.4f ms per game\n", block, mean(0));
  std::printf("last %d games        %.4f ms per game\n", block, mean(games - block));
  std::printf("resident after %5d  %ld KiB\n", block, memory.front());
  std::printf("resident after %5d  %ld KiB\n", games, memory.back());
  std::printf("peak resident         %ld KiB\n", peak_kilobytes());

  window->close_window();
  runtime::destroy(window);
  return 0;
}
