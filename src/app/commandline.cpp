#include "app/commandline.h"

std::string command_line_tail(int argc, const char* const* argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (!tail.empty()) tail += ' ';
    tail += argv[i];
  }
  return tail;
}
