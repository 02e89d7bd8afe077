#include "app/commandline.h"
#include "app/karrow.h"
#include "runtime/application.h"
#include "runtime/lifecycle.h"

int main(int argc, char** argv) {
  return runtime::start(
      [] { return runtime::ref<runtime::application>{runtime::create<karrow>()}; },
      command_line_tail(argc, argv));
}
