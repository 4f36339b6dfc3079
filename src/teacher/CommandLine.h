// The window program's command line: --teacher starts the window in teacher mode.
#pragma once

#include <span>
#include <stdexcept>
#include <string>

namespace teacher {

struct WindowOptions {
  bool teacher = false;  // the teacher strip to the right of the working area
  bool help = false;     // print the usage and start no window
};

// A refused command line; what() is one line for standard error, the argument quoted safely.
class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The arguments after the program's name. The toolkit sees none of them: the window takes no
// toolkit options either, so a mistyped one cannot change the program unnoticed.
WindowOptions ParseWindowCommandLine(std::span<const char* const> arguments);

// "usage: vorkan-ellipse [--teacher]" and what it means, ending in a newline.
std::string WindowUsage();

}  // namespace teacher
