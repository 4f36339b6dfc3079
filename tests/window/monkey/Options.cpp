// The monkey's options: the seed, the number of actions and the log, from the command line or the environment.
#include "Options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace monkey {

namespace {

// Prints the problem and the usage to stderr, then ends the program with exit code 2, so callers
// need no path after it.
[[noreturn]] void Usage(const char* problem) {
  std::fprintf(stderr,
               "window_monkey: %s\n"
               "usage: window_monkey [--seed=N] [--actions=N] [--log]\n"
               "   or: VORKAN_MONKEY_SEED=N VORKAN_MONKEY_ACTIONS=N VORKAN_MONKEY_LOG=1 window_monkey\n",
               problem);
  std::exit(2);
}

// Accepts only a whole decimal number filling the text; strtoull would wrap a leading minus,
// turning "-1" into the largest value, hence that check.
bool ParseNumber(const char* text, unsigned long long& value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  // strtoull sets errno only on overflow, so a stale value must be cleared first.
  errno = 0;
  value = std::strtoull(text, &end, 10);
  return errno == 0 && *end == '\0' && text[0] != '-';
}

}  // namespace

Options ReadOptions(int argc, char** argv) {
  Options options;
  bool seeded = false;
  unsigned long long value = 0;
  auto takeSeed = [&](const char* text) {
    if (!ParseNumber(text, value)) Usage("the seed must be a whole number");
    options.seed = value;
    seeded = true;
  };
  auto takeActions = [&](const char* text) {
    if (!ParseNumber(text, value) || value > 100'000'000) Usage("the number of actions must be 0 to 100000000");
    options.actions = static_cast<long>(value);
  };
  // The environment is read first and the flags after it, so a flag overwrites it.
  if (const char* seed = std::getenv("VORKAN_MONKEY_SEED"); seed && *seed) takeSeed(seed);
  if (const char* actions = std::getenv("VORKAN_MONKEY_ACTIONS"); actions && *actions) takeActions(actions);
  // Any non-empty value but "0" turns the log on.
  if (const char* log = std::getenv("VORKAN_MONKEY_LOG"); log && *log && std::strcmp(log, "0") != 0) options.log = true;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    // A prefix test; 7 and 10 skip "--seed=" and "--actions=".
    if (arg.rfind("--seed=", 0) == 0)
      takeSeed(argv[k] + 7);
    else if (arg.rfind("--actions=", 0) == 0)
      takeActions(argv[k] + 10);
    else if (arg == "--log")
      options.log = true;
    else
      Usage(("unknown argument " + arg).c_str());
  }
  // Two 32-bit draws make one 64-bit seed.
  if (!seeded) options.seed = (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
  return options;
}

}  // namespace monkey
