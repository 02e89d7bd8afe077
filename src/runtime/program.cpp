#include "runtime/program.h"

#include <cstdio>

namespace runtime {

void complain(const std::string& text) {
  std::fputs((std::string{program_name} + ": " + text + "\n").c_str(), stderr);
}

}  // namespace runtime
