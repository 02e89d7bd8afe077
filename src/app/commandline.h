#pragma once

#include <string>

// The command line without the program's own name: the arguments joined by single blanks.
std::string command_line_tail(int argc, const char* const* argv);
