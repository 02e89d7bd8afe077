#pragma once

#include <cstdint>

namespace runtime {

// The platform's integer: 16 bits, wrapping on overflow. Assigning an int result back to an
// integer wraps (modular conversion), so plain arithmetic behaves as the platform's does.
using integer = std::int16_t;

// Modulo with the dividend's sign; a zero divisor is the runtime's numeric error.
integer mod(integer dividend, integer divisor);
integer abs(integer value);

}  // namespace runtime
