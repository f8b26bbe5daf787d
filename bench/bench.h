// What the benchmarks share: a list of them, a game to measure, and a way to print figures.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/game.h"

namespace Tovra::Bench {

// Declared at file scope, it adds a benchmark. Each runs in a process of its own.
struct Benchmark {
  Benchmark(const std::string& name, void (*run)());
};

void Report(const std::string& name, double value);
double Milliseconds(const std::function<void()>& work);
double Percentile(std::vector<double> samples, double percent);
double PeakMegabytes();

// A game in a data folder of its own, 1280 x 720 and silent.
class MeasuredGame {
 public:
  explicit MeasuredGame(Display display);
  ~MeasuredGame();

  // Quits, and launches again on the same data.
  void Launch();
  // Goes through start-up to that scene.
  void Open(const std::string& scene);
  // One frame of a sixtieth of a second; returns its milliseconds.
  double Frame(bool draw = true);

  std::optional<Game> game;

 private:
  Display display;
  std::string folder;
};

}  // namespace Tovra::Bench
