#pragma once

#include <array>
#include <optional>
#include <string_view>

// The rules judged from scratch: the independent reference the tests hold the program to.

// The eight lines of the board, as indexes of its nine cells.
constexpr std::array<std::array<int, 3>, 8> board_lines{
    {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6}, {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}}};

// The mark that owns a whole line of the nine marks (' ' for a free cell), if one does.
inline std::optional<char> winner(std::string_view marks) {
  for (const auto& line : board_lines) {
    const char mark = marks.at(std::size_t(line[0]));
    if (mark != ' ' && mark == marks.at(std::size_t(line[1])) &&
        mark == marks.at(std::size_t(line[2]))) {
      return mark;
    }
  }
  return std::nullopt;
}
