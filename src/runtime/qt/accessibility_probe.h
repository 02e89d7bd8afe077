#pragma once

#include <chrono>
#include <string>
#include <thread>

namespace runtime {

// Asks the accessibility stack, on a thread of its own while the toolkit connects to the
// display, whether each part of it answers. The toolkit waits on that stack without a time
// limit when it joins it: a bus or registry that has hung would freeze the game. Where one
// is silent, the game goes on without the stack, as it would on a desktop without one.
class accessibility_probe {
 public:
  accessibility_probe();
  ~accessibility_probe();
  accessibility_probe(const accessibility_probe&) = delete;
  accessibility_probe& operator=(const accessibility_probe&) = delete;
  accessibility_probe(accessibility_probe&&) = delete;
  accessibility_probe& operator=(accessibility_probe&&) = delete;

  // Waits for the answers, never past the deadline, and tells the toolkit whether to join.
  // Must run before the first window is shown: the toolkit decides then.
  void finish();

  // A healthy stack answers in milliseconds; this leaves room for a loaded machine.
  static constexpr std::chrono::milliseconds patience{2000};

 private:
  void ask();
  std::string find_bus();

  std::string session_address;
  std::string accessibility_address;
  std::chrono::steady_clock::time_point deadline;
  // What stayed silent: null when every part answered or was plainly absent.
  const char* silent_part = nullptr;
  std::thread asker;
};

}  // namespace runtime
