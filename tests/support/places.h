#pragma once

#include <array>

// The cells' places as a screen reader names them, cell 1 first: the tests' own copy, which
// the program's must match.
constexpr std::array<const char*, 9> place_names{"Top left",    "Top centre",    "Top right",
                                                 "Middle left", "Centre",        "Middle right",
                                                 "Bottom left", "Bottom centre", "Bottom right"};
