// The window program's command line: --teacher, --help, and nothing else.
#include "teacher/CommandLine.h"

#include <vector>

#include <gtest/gtest.h>

namespace teacher {
namespace {

// Checks the window program's command-line parsing. --teacher and --help, or -h, set their flags
// and may repeat, while any other argument, the empty one included, throws a CommandLineError.
// That error quotes the argument with its control characters escaped. The usage text must start
// with the usage line and end with a newline.
TEST(ParseWindowCommandLine, TakesTeacherAndHelp) {
  struct Case {
    std::vector<const char*> arguments;
    bool teacher, help;
  };
  const Case cases[] = {
      {{}, false, false},
      {{"--teacher"}, true, false},
      {{"--teacher", "--teacher"}, true, false},
      {{"--help"}, false, true},
      {{"-h", "--teacher"}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::vector<std::string>(c.arguments.begin(), c.arguments.end())));
    const WindowOptions options = ParseWindowCommandLine(c.arguments);
    EXPECT_EQ(options.teacher, c.teacher);
    EXPECT_EQ(options.help, c.help);
  }
}

TEST(ParseWindowCommandLine, RefusesAnythingElseQuotingItSafely) {
  struct Case {
    std::vector<const char*> arguments;
    const char* message;
  };
  const Case cases[] = {
      {{"--teach"}, "unknown option '--teach' (try --help)"},
      {{"--teacher", "-platform"}, "unknown option '-platform' (try --help)"},
      {{"Lehrkraft"}, "unknown option 'Lehrkraft' (try --help)"},
      {{""}, "unknown option '' (try --help)"},
      {{"--x\n\x1b[2J"}, "unknown option '--x\\n\\x1b[2J' (try --help)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      ParseWindowCommandLine(c.arguments);
      // Reached only if the parser returned without throwing.
      ADD_FAILURE() << "accepted";
    } catch (const CommandLineError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(WindowUsage, NamesTheOptions) {
  const std::string usage = WindowUsage();
  // rfind with position 0 can only match at the start, so this checks that the text begins with
  // the usage line.
  EXPECT_EQ(usage.rfind("usage: vorkan-ellipse [--teacher]\n", 0), 0u);
  EXPECT_NE(usage.find("--help"), std::string::npos);
  EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
}  // namespace teacher
