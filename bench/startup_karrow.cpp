// Karrow's own start, exactly as main does it, ending after the first paint.
#include "app/commandline.h"
#include "app/karrow.h"
#include "firstpaint.h"
#include "runtime/application.h"
#include "runtime/lifecycle.h"

int main(int argc, char** argv) {
  endafterfirstpaint();
  return runtime::start(
      [] { return runtime::ref<runtime::application>{runtime::create<karrow>()}; },
      commandlinetail(argc, argv));
}
