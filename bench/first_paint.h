#pragma once

// Ends the process as soon as the first paint of a window has been flushed, so a start-up
// can be timed from exec to the first picture on screen. Linked into both start-up programs.
void end_after_first_paint();
