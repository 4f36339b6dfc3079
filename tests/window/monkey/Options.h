// The monkey's options: the seed, the number of actions and the log, from the command line or the environment.
#pragma once

#include <cstdint>

#ifndef VORKAN_MONKEY_DEFAULT_ACTIONS
#define VORKAN_MONKEY_DEFAULT_ACTIONS 20000
#endif

namespace monkey {

struct Options {
  std::uint64_t seed = 0;
  long actions = VORKAN_MONKEY_DEFAULT_ACTIONS;
  bool log = false;
};

// --seed=N, --actions=N and --log, or VORKAN_MONKEY_SEED, VORKAN_MONKEY_ACTIONS and
// VORKAN_MONKEY_LOG=1; flags win. Without a seed a fresh one is drawn. A bad argument ends the
// program with its usage and exit code 2.
Options ReadOptions(int argc, char** argv);

}  // namespace monkey
