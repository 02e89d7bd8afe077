#pragma once

#include <chrono>

namespace runtime {

// The start's patience with the settings portal, shared by what it reads there before the
// window shows (the larger text, then the title bar's settings): a running portal answers in
// milliseconds, and a stopped or slow one costs the start no more than the whole of it in all.
// Used on the main thread only.
class portal_patience {
 public:
  static constexpr std::chrono::milliseconds whole{200};

  // Starts the count, at the start's first read of the portal; later calls change nothing.
  static void begin();
  // What is left of it: the whole until the count has begun, nothing once it has run out.
  static std::chrono::milliseconds left();
};

}  // namespace runtime
