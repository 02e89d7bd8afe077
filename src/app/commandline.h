#pragma once

#include <string>

// The command line without the program's own name: the arguments joined by single blanks.
std::string commandlinetail(int argc, const char* const* argv);
