#include "runtime/qt/font_preload.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <system_error>

namespace runtime {

font_preload::font_preload() {
  try {
    reader = std::thread{[] { FcInit(); }};
  } catch (const std::system_error&) {
    // No thread to spare: the toolkit reads the configuration itself, as it always could.
  }
}

font_preload::~font_preload() { finish(); }

void font_preload::finish() {
  if (!reader.joinable()) return;
  reader.join();
  // The reader's heap keeps the pages its parsing freed; they are given back.
  malloc_trim(0);
}

}  // namespace runtime
