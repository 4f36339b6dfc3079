// vorkan-bench as scripts and people run it: plain lines into a pipe, colours on a terminal.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string BenchProgram() {
  const char* buildDir = std::getenv("VORKAN_BUILD_DIR");
  return std::string(buildDir ? buildDir : ".") + "/vorkan-bench";
}

// Two quick cases: the baseline and one more, so that there is a ratio line.
const char* const kQuickCases[] = {"--benchmark_filter=BaselineCopy|FloodFillOutsideDesignFrame",
                                   "--benchmark_min_time=0.001"};

// Runs vorkan-bench on a pseudo-terminal, as in a terminal window, and returns what it shows.
std::string RunOnTerminal(const std::vector<std::string>& more) {
  const std::string program = BenchProgram();
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(kQuickCases[0]),
                          const_cast<char*>(kQuickCases[1])};
  for (const std::string& argument : more) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int terminal = -1;
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid < 0) {
    ADD_FAILURE() << "forkpty failed";
    return {};
  }
  if (pid == 0) {
    setenv("TERM", "xterm", 1);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  std::string shown;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(terminal, buffer, sizeof buffer);
    if (n > 0) shown.append(buffer, n);
    else if (n < 0 && errno == EINTR) continue;
    else break;  // EIO once the program has ended and closed the terminal
  }
  close(terminal);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
  return shown;
}

TEST(VorkanBench, WritesPlainLinesIntoAPipe) {
  const std::string command = BenchProgram() + " '" + kQuickCases[0] + "' " + kQuickCases[1] + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  ASSERT_EQ(pclose(pipe), 0) << out;

  EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
  const std::size_t ratio = out.find("ratio ");
  ASSERT_NE(ratio, std::string::npos) << out;
  EXPECT_TRUE(ratio == 0 || out[ratio - 1] == '\n') << "the first ratio line does not start with 'ratio':\n" << out;
  EXPECT_NE(out.find("\nratio FloodFillOutsideDesignFrame "), std::string::npos) << out;
}

TEST(VorkanBench, KeepsColoursOnATerminalUnlessTurnedOff) {
  EXPECT_NE(RunOnTerminal({}).find("\x1b["), std::string::npos);
  const std::string plain = RunOnTerminal({"--benchmark_color=false"});
  EXPECT_EQ(plain.find('\x1b'), std::string::npos) << plain;
  EXPECT_NE(plain.find("ratio FloodFillOutsideDesignFrame "), std::string::npos) << plain;
}

}  // namespace
