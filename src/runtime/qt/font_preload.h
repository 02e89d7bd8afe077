#pragma once

#include <thread>

namespace runtime {

// Reads the desktop's font configuration on a thread of its own while the toolkit connects
// to the display. The toolkit reads that configuration, a large share of the start-up's work,
// when it first measures a text, and takes the one already read. The start-up test fails if a Qt
// update makes it read its own.
class font_preload {
 public:
  font_preload();
  ~font_preload();
  font_preload(const font_preload&) = delete;
  font_preload& operator=(const font_preload&) = delete;
  font_preload(font_preload&&) = delete;
  font_preload& operator=(font_preload&&) = delete;

  // Waits until the configuration has been read, before any text is measured: read twice at
  // once, it would cost more than it saves.
  void finish();

 private:
  std::thread reader;
};

}  // namespace runtime
