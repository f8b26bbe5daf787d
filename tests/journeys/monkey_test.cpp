// A short seeded monkey runs with every test run. TOVRA_MONKEY_HOURS asks for a longer one, in game hours, and
// TOVRA_MONKEY_SEED for another seed.
#include "support/monkey.h"
#include "content/city/district_scene.h"
#include "missions/driving_test_manager.h"

namespace Tovra {
namespace {

double FromEnvironment(const char* name, double fallback) {
  const char* text = std::getenv(name);
  const std::optional<float> value = text ? ParseFloat(text) : std::nullopt;
  return value ? *value : fallback;
}

TEST(Monkey, PlaysEveryScreenFromAnEmptyFolderWithoutHarm) {
  // About a minute of wall time under the sanitizers.
  const double gameSeconds = FromEnvironment("TOVRA_MONKEY_HOURS", 0.6) * 3600;
  const auto seed = uint64_t(FromEnvironment("TOVRA_MONKEY_SEED", 11));
  Player player({.seed = seed, .dailyMissions = true});
  player.WaitForScene("Garage");
  Monkey monkey(player, seed);
  ASSERT_TRUE(monkey.GoHome());
  for (int act = 1; monkey.played < gameSeconds; ++act) {
    // The highway opens to a licence, which random driving never earns: half-way, the player has one.
    if (monkey.played > gameSeconds / 2 && act % 50 == 1)
      Prefs::SetInt(DrivingTest::DrivingTestManager::kLicenseKey, 1);
    ASSERT_TRUE(monkey.Act()) << "act " << act << " of seed " << seed;
    if (act % 50 == 0) {
      ASSERT_TRUE(monkey.GoHome()) << "act " << act << " of seed " << seed;
    }
  }
  ASSERT_TRUE(monkey.GoHome());
  EXPECT_THAT(monkey.scenesSeen, testing::IsSupersetOf({"Garage", "City", "City2", "DrivingTest", kDistrictAddress}));

  // A fresh garage holds more while a prompt or a car needs it, but what a visit leaves behind raises the floor,
  // within a run and over the whole process.
  const std::vector<Census>& censuses = monkey.censuses;
  ASSERT_GE(censuses.size(), 6U);
  const auto least = [](auto from, auto to, size_t Census::*field) {
    size_t floor = SIZE_MAX;
    for (auto at = from; at != to; ++at) floor = std::min(floor, (*at).*field);
    return floor;
  };
  const auto holdsLevel = [&](auto from, auto to, const std::string& what) {
    const auto half = from + (to - from) / 2;
    for (size_t Census::*field : {&Census::objects, &Census::components}) {
      EXPECT_LE(least(half, to, field), least(from, half, field) * 101 / 100 + 10)
          << "alive in a fresh garage, early against late, " << what;
    }
  };
  holdsLevel(censuses.begin(), censuses.end(), "over the whole process");
  for (auto run = censuses.begin(); run != censuses.end();) {
    const auto end = std::ranges::find_if(run, censuses.end(), [&](const Census& c) { return c.run != run->run; });
    if (end - run >= 6) holdsLevel(run, end, Format("in run {0}", run->run));
    run = end;
  }
  std::cout << Format(
      "{0} game minutes: {1} taps, {2} drives, {3} restarts, {4} new days; {5} garage visits with "
      "{6} objects at first and {7} at last; scenes: {8}\n",
      int(monkey.played / 60), monkey.taps, monkey.drives, monkey.restarts, monkey.days, censuses.size(),
      censuses.front().objects, censuses.back().objects,
      Join(std::vector<std::string>(monkey.scenesSeen.begin(), monkey.scenesSeen.end()), ", "));
}

}  // namespace
}  // namespace Tovra
