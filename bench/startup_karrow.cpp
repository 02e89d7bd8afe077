// Karrow's own start, exactly as main does it, ending after the first paint.
#include "app/commandline.h"
#include "app/karrow.h"
#include "first_paint.h"
#include "runtime/application.h"
#include "runtime/lifecycle.h"

int main(int argc, char** argv) {
  end_after_first_paint();
  return runtime::start(
      [] { return runtime::ref<runtime::application>{runtime::create<karrow>()}; },
      command_line_tail(argc, argv));
}
