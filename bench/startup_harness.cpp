// Starts two programs alternately, pairs after a warm-up, and prints the median wall time and
// peak resident memory of each and their ratios (first / second).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct sample {
  double milliseconds;
  long kilobytes;
};

sample run_once(const char* program) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  // The status macros of <sys/wait.h> read a union.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-union-access)
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s did not end cleanly (status %d)\n", program, status);
    std::exit(1);
  }
  // glibc declares the fields of rusage inside unions.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-union-access)
  return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss};
}

template <class T>
T median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FIRST SECOND [PAIRS]\n", argv[0]);
    return 2;
  }
  const int pairs = argc > 3 ? std::atoi(argv[3]) : 30;
  for (int i = 0; i < 3; ++i) run_once(argv[1]), run_once(argv[2]);  // warm the caches
  std::array<std::vector<double>, 2> time;
  std::array<std::vector<long>, 2> memory;
  std::vector<double> time_ratio;
  std::vector<double> memory_ratio;
  for (int i = 0; i < pairs; ++i) {
    std::array<sample, 2> s{};
    // Alternate which goes first, so neither always meets a cold or a warm machine.
    const int first = i % 2;
    s.at(first) = run_once(argv[1 + first]);
    s.at(1 - first) = run_once(argv[2 - first]);
    for (int p = 0; p < 2; ++p) {
      time.at(p).push_back(s.at(p).milliseconds);
      memory.at(p).push_back(s.at(p).kilobytes);
    }
    time_ratio.push_back(s[0].milliseconds / s[1].milliseconds);
    memory_ratio.push_back(double(s[0].kilobytes) / double(s[1].kilobytes));
  }
  std::printf("%d pairs\n", pairs);
  std::printf("%-12s median %8.2f ms  peak RSS %7ld KiB\n", "karrow", median(time[0]),
              median(memory[0]));
  std::printf("%-12s median %8.2f ms  peak RSS %7ld KiB\n", "bare window", median(time[1]),
              median(memory[1]));
  std::printf("median time ratio   %.3f (goal at most 0.97)\n", median(time_ratio));
  std::printf("median memory ratio %.3f (goal at most 1.00)\n", median(memory_ratio));
  return 0;
}
