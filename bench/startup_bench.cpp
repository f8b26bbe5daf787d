/*
 * Times saving the preferences, opening the garage from nothing, and quitting from it, and reports
 * each in milliseconds.
 */
#include <optional>

#include "bench.h"
#include "platform/scene/scenes.h"
#include "platform/storage/files.h"
#include "platform/storage/prefs.h"

namespace Tovra::Bench {
namespace {

const Benchmark preferences("preferences", [] {
  const MeasuredGame measured(Display::None);
  std::vector<double> samples;
  // The keys change outside the timing, so only the save is measured; about 50 of the 5000 samples
  // lie above the reported percentile.
  for (int i = 0; i < 5000; ++i) {
    for (const char* key : {"Coins", "Player_XP", "Player_Diamonds"}) Prefs::SetInt(key, i);
    samples.push_back(Milliseconds(Prefs::Save));
  }
  Report("preferences_flush_p99_ms", Percentile(samples, 99));
});

// From the program's start to the first garage frame on the screen; quitting afterwards is not part of it.
const Benchmark launch("launch", [] {
  // Empty at first, so that construction falls inside the first timing and destruction inside the
  // second.
  std::optional<MeasuredGame> measured;
  Report("launch_to_garage_ms", Milliseconds([&] {
           measured.emplace(Display::Offscreen);
           for (const char* name : {"shared_assets_bundle", "city_bundle", "city2_bundle"}) {
             std::filesystem::copy(Files::ProgramPath("served/tovra_bundles/android/") + name, Files::DataPath(name));
           }
           measured->Open("Garage");
           measured->Frame();
         }));
  Report("quit_from_garage_ms", Milliseconds([&] { measured.reset(); }));
});

}  // namespace
}  // namespace Tovra::Bench
