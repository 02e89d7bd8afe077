#pragma once

#include <string>

namespace runtime {

// The program's name, as the build gives it: its messages on standard error begin with it,
// and the toolkit, its log and its message catalog know the program by it, from before the
// application object exists.
constexpr const char* program_name{KARROW_PROGRAM_NAME};

// Tells the user on standard error, after the program's name.
void complain(const std::string& text);

}  // namespace runtime
