#pragma once

namespace runtime {

// A colour as the runtime stores it: red + 256 * green + 65536 * blue, each part 0 to 255.
constexpr long rgb(long red, long green, long blue) { return red + 256 * green + 65536 * blue; }

}  // namespace runtime
