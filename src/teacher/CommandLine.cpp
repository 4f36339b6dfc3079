// Parsing the window program's few options.
#include "teacher/CommandLine.h"

#include <string_view>

#include "files/MessageText.h"

namespace teacher {

WindowOptions ParseWindowCommandLine(std::span<const char* const> arguments) {
  WindowOptions options;
  // Each argument must match an option exactly, and repeats are accepted. The first unknown
  // argument throws, quoted, and no arguments give the defaults: no teacher strip and no help.
  for (const char* argument : arguments) {
    const std::string_view a = argument;
    if (a == "--teacher") options.teacher = true;
    else if (a == "--help" || a == "-h") options.help = true;
    else throw CommandLineError("unknown option " + files::QuotedInput(a) + " (try --help)");
  }
  return options;
}

std::string WindowUsage() {
  return "usage: vorkan-ellipse [--teacher]\n"
         "  --teacher  start with the teacher strip: fit meter, solutions, geometry, new exercises\n"
         "  --help     print this and exit\n";
}

}  // namespace teacher
