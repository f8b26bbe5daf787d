/*
 * Supplies the benchmarks with a stopwatch, percentiles, peak memory and printed figures, and runs
 * a whole game on a temporary folder of its own. The folder is made in the constructor and
 * outlives each relaunch.
 */
#include "bench.h"

#include <sys/resource.h>

#include <cstdio>
#include <filesystem>

#include "content/content.h"
#include "platform/scene/scenes.h"
#include "platform/storage/files.h"

namespace Tovra::Bench {

void Report(const std::string& name, double value) {
  std::printf(value >= 1000 ? "%s %.0f\n" : "%s %.3f\n", name.c_str(), value);
  // A benchmark's process ends with _exit, which flushes nothing, so a line left in the buffer
  // would be lost.
  std::fflush(stdout);
}

double Milliseconds(const std::function<void()>& work) {
  const auto began = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

// Takes the sample at the rounded-down rank, without interpolation: for 300 samples, 99 percent
// gives 296.01, so index 296, the fourth slowest. Needs at least one sample.
double Percentile(std::vector<double> samples, double percent) {
  std::ranges::sort(samples);
  return samples.at(size_t(percent / 100 * double(samples.size() - 1)));
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux counts this in kilobytes. It is the highest value since the process began and does not
  // fall when memory is freed.
  return double(usage.ru_maxrss) / 1024;
}

MeasuredGame::MeasuredGame(Display display)
    : display(display), folder(std::filesystem::temp_directory_path() / "tovra-bench-XXXXXX") {
  // mkdtemp writes the real name over the X's, so from here on `folder` is the folder that exists.
  if (!mkdtemp(folder.data())) throw std::runtime_error("Cannot make " + folder);
  Launch();
}

MeasuredGame::~MeasuredGame() {
  // The game has to end before the folder it works in is removed.
  game.reset();
  Files::Remove(folder);
}

void MeasuredGame::Launch() {
  game.reset();
  game.emplace(
      GameOptions{.engine = {.dataFolder = folder, .display = display, .log = [](Log::Level, std::string_view) {}}});
}

void MeasuredGame::Open(const std::string& scene) {
  OpenFirstScene(scene);
  Frame(false);
  game->engine.Run([&] { return Scenes::ActiveName() == scene; });
}

double MeasuredGame::Frame(bool draw) {
  return Milliseconds([&] { game->engine.Frame(1.F / 60, draw); });
}

}  // namespace Tovra::Bench
