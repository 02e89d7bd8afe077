#pragma once

#include "runtime/integer.h"

namespace runtime {

// Layout units are fractions of the system font's cell: across 7/32 of a pixel, down 1/4,
// at 96 dpi, scaled by the screen's logical dpi.
int units_to_pixels_x(integer units);
int units_to_pixels_y(integer units);
// A length in pixels at 96 dpi, scaled the same way.
int scale_pixels(int pixels);

}  // namespace runtime
