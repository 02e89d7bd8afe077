#pragma once

#include <QRect>
#include <array>

// The tests' own copy of the layout and the cells' names, which the program's must match; the
// end-to-end scripts take the places from what the program logs instead.

// The cells' places in layout units, cell 1 first, then the result text's and the board's.
constexpr std::array<std::array<int, 4>, 9> cell_units{{{142, 141, 270, 193},
                                                        {412, 141, 270, 193},
                                                        {682, 141, 270, 193},
                                                        {142, 333, 270, 193},
                                                        {412, 333, 270, 193},
                                                        {682, 333, 270, 193},
                                                        {142, 525, 270, 185},
                                                        {412, 525, 270, 185},
                                                        {682, 525, 270, 185}}};
constexpr std::array<int, 4> result_units{5, 897, 1098, 149};
constexpr std::array<int, 4> board_units{0, 0, 1093, 825};

inline QRect units_rect(const std::array<int, 4>& place) {
  return {place[0], place[1], place[2], place[3]};
}

// The cells' places as a screen reader names them, cell 1 first.
constexpr std::array<const char*, 9> place_names{"Top left",    "Top centre",    "Top right",
                                                 "Middle left", "Centre",        "Middle right",
                                                 "Bottom left", "Bottom centre", "Bottom right"};
