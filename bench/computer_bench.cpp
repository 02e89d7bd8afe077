// One computer decision on representative boards, beside one repaint of the whole window,
// so the cost of thinking can be read as a fraction of what the user waits for anyway.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QPixmap>
#include <cstdlib>
#include <vector>

#include "game/karrow_game.h"
#include "player/karrow_computer.h"
#include "runtime/qt/toolkit.h"
#include "runtime/window.h"
#include "ui/karrow_gui.h"

using runtime::integer;

namespace {

// The one window every benchmark plays in, opened by main.
runtime::ref<karrow_gui>& window() {
  static runtime::ref<karrow_gui> opened;
  return opened;
}

// Plays the moves with a human opponent, then disables the board, so the computer's choice is
// refused by the window and every iteration decides on the same board.
void setup(const std::vector<int>& moves) {
  window()->computer->id = "";
  window()->game->startgame();
  for (int k : moves) window()->cellbuttonclick(integer(k));
  window()->disableboard();
}

void decision(benchmark::State& state, const std::vector<int>& moves) {
  setup(moves);
  for (auto _ : state) window()->computer->selectcell();
}

void repaint(benchmark::State& state) {
  setup({1, 5, 9, 2});
  for (auto _ : state) benchmark::DoNotOptimize(window()->parts().frame->grab());
}

}  // namespace

BENCHMARK_CAPTURE(decision, empty_board, std::vector<int>{});
BENCHMARK_CAPTURE(decision, mid_game, std::vector<int>{1, 5, 9, 2});
BENCHMARK_CAPTURE(decision, one_free_cell, std::vector<int>{1, 2, 3, 5, 4, 6, 8, 7});
BENCHMARK(repaint);

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication toolkit{argc, argv};
  runtime::open(window());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  window()->close_window();
  runtime::destroy(window());
  return 0;
}
