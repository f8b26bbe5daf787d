#include "content/common/daylight.h"

#include "support/player.h"

namespace Tovra {
namespace {

TEST(Daylight, TheSkyFollowsTheHour) {
  Player player;
  std::optional<Daylight> daylight;
  player.Stage([&] { daylight.emplace(AddDaylight()); });
  ASSERT_TRUE(daylight);
  struct Case {
    float hour, night;
    bool starry;
  };
  // Full day, dusk, full night; midnight and after it wrap round.
  for (const Case test : {Case{13, 0, false}, Case{9, 0, false}, Case{23, 1, true}, Case{2, 1, true}, Case{26, 1, true},
                          Case{-1, 1, true}}) {
    SCOPED_TRACE(test.hour);
    EXPECT_NEAR(NightAmount(test.hour), test.night, 0.01F);
    ApplyTimeOfDay(*daylight, test.hour);
    const Sky& sky = *daylight->atmosphere.sky;
    EXPECT_LT(daylight->sun.object->Forward().y, -0.05F) << "the light does not fall from above";
    EXPECT_EQ(sky.stars > 0, test.starry);
    EXPECT_EQ(sky.zenith.b > 0.5F, !test.starry);
    EXPECT_GT(sky.mountains.a, 0);
  }
  // Dusk lies between, and the sky reddens toward the horizon.
  EXPECT_GT(NightAmount(19.5F), 0.1F);
  EXPECT_LT(NightAmount(19.5F), 0.9F);
  ApplyTimeOfDay(*daylight, 19);
  EXPECT_GT(daylight->atmosphere.sky->horizon.r, daylight->atmosphere.sky->horizon.b + 0.2F);
}

}  // namespace
}  // namespace Tovra
