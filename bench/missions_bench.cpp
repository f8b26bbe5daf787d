#include "bench.h"
#include "missions/mission_manager.h"

namespace Tovra::Bench {
namespace {

// One distance report, as the car sends with nearly every physics step: the set is saved and its list rebuilt.
const Benchmark missions("missions", [] {
  MeasuredGame measured(Display::None);
  measured.Open("Garage");
  std::vector<double> samples;
  for (int i = 0; i < 3000; ++i) {
    samples.push_back(Milliseconds([] { EventManager::ReportProgress(MissionType::Distance, 1); }));
    if (i % 50 == 0) measured.Frame(false);
  }
  Report("mission_report_p99_ms", Percentile(samples, 99));
});

}  // namespace
}  // namespace Tovra::Bench
