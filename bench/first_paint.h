#pragma once

// Linked into both start-up programs, this file ends the process once the first paint of a
// window has been flushed, printing the process's PSS and USS first ("memory PSS USS" in KiB),
// so a start-up can be timed and weighed from exec to the first picture on screen. The
// function does nothing: calling it keeps the linker from leaving the file out.
void end_after_first_paint();
