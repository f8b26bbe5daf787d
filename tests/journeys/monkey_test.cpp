// A short seeded monkey runs with every test run. TOVRA_MONKEY_HOURS asks for a longer one, in game hours, and
// TOVRA_MONKEY_SEED for another seed.
#include "support/monkey.h"

namespace Tovra {
namespace {

double FromEnvironment(const char* name, double fallback) {
  const char* text = std::getenv(name);
  const std::optional<float> value = text ? ParseFloat(text) : std::nullopt;
  return value ? *value : fallback;
}

TEST(Monkey, PlaysEveryScreenFromAnEmptyFolderWithoutHarm) {
  const double gameSeconds = FromEnvironment("TOVRA_MONKEY_HOURS", 0) * 3600;
  const auto seed = uint64_t(FromEnvironment("TOVRA_MONKEY_SEED", 11));
  Player player({.seed = seed, .dailyMissions = true});
  player.WaitForScene("Garage");
  Monkey monkey(player, seed);
  ASSERT_TRUE(monkey.GoHome());
  for (int act = 1; gameSeconds > 0 ? monkey.played < gameSeconds : act <= 400; ++act) {
    ASSERT_TRUE(monkey.Act()) << "act " << act << " of seed " << seed;
    if (act % 50 == 0) {
      ASSERT_TRUE(monkey.GoHome()) << "act " << act << " of seed " << seed;
    }
  }
  ASSERT_TRUE(monkey.GoHome());

  // Each visit to the garage builds it afresh; what a visit leaves behind would pile up over the run.
  const std::vector<Census>& censuses = monkey.censuses;
  ASSERT_GE(censuses.size(), 6U);
  const auto half = censuses.begin() + long(censuses.size() / 2);
  const auto most = [](auto from, auto to, size_t Census::*field) {
    size_t top = 0;
    for (auto at = from; at != to; ++at) top = std::max(top, (*at).*field);
    return top;
  };
  for (size_t Census::*field : {&Census::objects, &Census::components}) {
    EXPECT_LE(most(half, censuses.end(), field), most(censuses.begin(), half, field) * 11 / 10 + 20)
        << "alive in a calm garage, early against late";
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
