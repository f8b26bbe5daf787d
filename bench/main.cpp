/*
 * Runs the benchmarks named on the command line, or all of them when none is named, in the order
 * of their names and each in a forked child. The exit code is 1 if one fails or a name is unknown.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <map>
#include <set>

#include "bench.h"

namespace {

std::map<std::string, void (*)()>& Benchmarks() {
  // Built on first use, because the Benchmark objects in other files register before main, in no
  // fixed order among files.
  static std::map<std::string, void (*)()> all;
  return all;
}

// Memory and caches of one benchmark must not count toward the next.
bool RunApart(void (*run)()) {
  if (fork() == 0) {
    run();
    // An uncaught exception in `run` aborts the child before this, so the parent sees a status
    // other than 0.
    _exit(0);
  }
  int status = 0;
  wait(&status);
  return status == 0;
}

}  // namespace

Tovra::Bench::Benchmark::Benchmark(const std::string& name, void (*run)()) { Benchmarks()[name] = run; }

int main(int argc, char** argv) {
  std::set<std::string> chosen(argv + 1, argv + argc);
  const bool all = chosen.empty();
  bool sound = true;
  for (const auto& [name, run] : Benchmarks()) {
    // Erasing each name that is found leaves only the unknown ones in `chosen`.
    if ((all || chosen.erase(name)) && !RunApart(run)) {
      std::cerr << "The benchmark " << name << " failed.\n";
      sound = false;
    }
  }
  for (const std::string& name : chosen) std::cerr << "There is no benchmark named " << name << ".\n";
  return sound && chosen.empty() ? 0 : 1;
}
