/*
 * Drives the traffic challenges through a simulated player, from the list of definitions to offer,
 * answer, drive and result. OpenPlain stages the track, wall and challenge panels, and must come
 * before Offer, which needs the manager to exist. Offer swaps the manager's list for one
 * definition and makes it due, so a test decides what comes up and when. The tests then tap the
 * panel's buttons and read the outcome from the manager's fields, the screen, the log and the
 * saved coins.
 */
#include "content/missions/city_missions.h"
#include "missions/daily_deliver_manager.h"
#include "missions/traffic_challenge_manager.h"
#include "shell/player_xp_manager.h"
#include "support/on_foot.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

using Type = TrafficChallengeType;

TrafficChallengeManager& Challenges() { return *TrafficChallengeManager::Instance; }

// The plain with a wall along its left, 40 m off, and the city's challenge panels.
void OpenPlain(Player& player) {
  OpenTestTrack(player, 0, [](const DrivingScene& scene) {
    // With the collider's full size of {1, 2, 80} around {-40, 1, 40}, the wall stands on y = 0,
    // runs from z = 0 to 80, and has its near face at x = -39.5.
    Object& wall = NewObject("Wall", {-40, 1, 40});
    AddBoxCollider(wall, kZero, {1, 2, 80});
    AddCityMissions(CityMap{}, scene.screen);
  });
}

// Offers that one challenge in this frame.
void Offer(Player& player, const TrafficChallengeDefinition& definition) {
  // A list of one leaves the manager nothing else to pick. The due time is set to now so that the
  // frame run below makes the offer instead of a wait of a minute or more.
  Challenges().challenges = {definition};
  Challenges().nextOfferTime = Time::Now();
  player.Frames();
}

TEST(TrafficChallenges, TheHundredDefinitionsKeepToTheirRanges) {
  Player player;
  OpenPlain(player);
  const std::vector<TrafficChallengeDefinition>& made = Challenges().challenges;
  ASSERT_EQ(made.size(), 100U);
  struct Range {
    Type type;
    size_t first, count;
    Vec2 speed, time, distance, coins, xp;  // inclusive
  };
  // The index decides the type: 0 to 39 reach a speed, 40 to 69 hold one, 70 to 99 cover a
  // distance, and 40 + 30 + 30 accounts for the hundred. A range with equal ends pins a field that
  // should not vary, such as the distance of 300 for both speed types.
  const std::vector<Range> blocks{
      {Type::ReachSpeed, 0, 40, {80, 199}, {5, 19}, {300, 300}, {100, 399}, {20, 99}},
      {Type::MaintainSpeed, 40, 30, {100, 159}, {5, 14}, {300, 300}, {150, 449}, {30, 119}},
      {Type::DistanceNoCrash, 70, 30, {120, 120}, {20, 20}, {200, 599}, {180, 499}, {40, 129}}};
  const auto within = [](float value, Vec2 range) { return value >= range.x && value <= range.y; };
  for (const Range& block : blocks) {
    for (size_t i = block.first; i < block.first + block.count; ++i) {
      const TrafficChallengeDefinition& one = made[i];
      EXPECT_EQ(one.type, block.type) << i;
      EXPECT_TRUE(within(one.targetSpeed, block.speed) && within(one.timeLimit, block.time) &&
                  within(one.distance, block.distance) && within(float(one.rewardCoins), block.coins) &&
                  within(float(one.rewardXP), block.xp))
          << i;
    }
  }
  const double wait = Challenges().nextOfferTime - Time::Now();
  EXPECT_TRUE(wait >= 55 && wait <= 120) << wait;
}

TEST(TrafficChallenges, AnOfferWaitsForAnOrderToEndAndThenForAnAnswer) {
  Player player;
  OpenPlain(player);
  // An active order must block the offer even though it is due. The manager is expected to pick a
  // new time, not to retry on each frame, which is why the wait is checked next.
  DailyDeliverManager::Instance->hasActiveOrder = true;
  Offer(player, {.type = Type::DistanceNoCrash, .descriptionTemplate = "بدون تصادف {0} متر رانندگی کن!"});
  EXPECT_FALSE(Challenges().offerActive);
  const double wait = Challenges().nextOfferTime - Time::Now();
  EXPECT_TRUE(wait >= 59 && wait <= 120) << "held back and rescheduled: " << wait;

  DailyDeliverManager::Instance->hasActiveOrder = false;
  // The distance of 250.5 tells the rounding rules apart: half to even gives 250, half up would
  // give 251.
  Offer(player,
        {.type = Type::DistanceNoCrash, .descriptionTemplate = "بدون تصادف {0} متر رانندگی کن!", .distance = 250.5F});
  EXPECT_TRUE(player.Sees("بدون تصادف 250 متر رانندگی کن!")) << "a half rounds to even";
  player.Look("traffic_challenge_offer");
  // 200 s is well past the longest gap of 120 s, so this also shows that no later offer replaces
  // the open one.
  player.Wait(200);
  EXPECT_TRUE(player.Sees("بدون تصادف 250 متر رانندگی کن!")) << "an offer never expires";
  player.Tap("نه، ممنون");
  EXPECT_FALSE(player.Sees("بدون تصادف"));
  // Declining must clear the current definition and schedule the next offer, or the same challenge
  // would linger or come straight back.
  EXPECT_FALSE(Challenges().currentDef);
  EXPECT_GT(Challenges().nextOfferTime, Time::Now() + 59);
}

// Downtown, as a player finds it: no offer comes while the player walks, one on screen goes when the player steps out,
// and a speed that the car cannot reach is never offered.
TEST(TrafficChallenges, OffersComeOnlyToADriverAndOnlyForASpeedTheCarCanReach) {
  Player player;
  player.OpenGarage();
  player.GoTo("مرکز شهر", "City");
  player.Wait(1.5F);
  const auto& manager = *Find<VehicleIntegration::TovraVehicleCharacterManager>();
  const CarController& car = *Vehicles::ActivePlayer();

  player.Tap("person");
  ASSERT_FALSE(manager.isInVehicle);
  player.Wait(125);  // longer than the longest wait between offers
  EXPECT_FALSE(Challenges().offerActive);
  EXPECT_FALSE(player.Sees("چالش رانندگی")) << "an offer came to the player on foot";
  player.Tap("سوار شو");
  ASSERT_TRUE(manager.isInVehicle);

  // Brings the offer close, so the test need not sit through the usual gap. It is set after the
  // player is back in the car, since on foot nothing would come.
  Challenges().nextOfferTime = Time::Now() + 1;
  ASSERT_TRUE(player.WaitUntil([&] { return Challenges().offerActive; }));
  ASSERT_TRUE(player.Sees("چالش رانندگی"));
  player.Tap("person");
  player.Frames(2);
  EXPECT_FALSE(player.Sees("چالش رانندگی")) << "the offer stayed when the player stepped out";
  player.Tap("سوار شو");
  ASSERT_TRUE(manager.isInVehicle);

  // Builds a challenge to reach the given speed. In the template {0} is the time and {1} the
  // speed, so the text on screen reveals which definition was picked.
  const auto reach = [](float kmh) {
    return TrafficChallengeDefinition{
        .descriptionTemplate = "در {0} ثانیه به سرعت {1} کیلومتر برس!", .targetSpeed = kmh, .timeLimit = 19};
  };
  // One above the top speed is the tightest case for holding a speed; the list also has reaching
  // challenges 5 and 26 above it.
  TrafficChallengeDefinition hold = reach(car.maxSpeed + 1);
  hold.type = Type::MaintainSpeed;
  const std::vector<TrafficChallengeDefinition> list{reach(car.maxSpeed + 26), hold, reach(car.maxSpeed - 20),
                                                     reach(car.maxSpeed + 5)};
  // Just one of the four entries is within reach. If the pick ignored the car's speed and drew
  // evenly, twelve rounds would all land on it about once in 17 million runs (4 to the 12th), so a
  // missing filter shows up.
  for (int round = 0; round < 12; ++round) {
    Challenges().challenges = list;
    // Each refusal pushes the next offer about a minute away, so the time has to be pulled back in
    // every round.
    Challenges().nextOfferTime = Time::Now();
    player.Frames();
    ASSERT_TRUE(Challenges().offerActive) << round;
    EXPECT_LE(Challenges().currentDef->targetSpeed, car.maxSpeed) << round;
    EXPECT_TRUE(player.Sees(Format("به سرعت {0} کیلومتر برس!", RoundToInt(car.maxSpeed - 20)))) << round;
    player.Tap("نه، ممنون");
  }
}

TEST(TrafficChallenges, ScriptedDrivesSucceedOrFailAsTheyShould) {
  struct Case {
    std::string story;
    TrafficChallengeDefinition definition;
    float kmhAtAcceptance;  // 0: accepted standing
    Vec3 driveToward;
    // An empty reason marks a case that should succeed; otherwise it is the text expected in the
    // log after the failure prefix.
    std::string result, reason;
  };
  // The third case accepts at 60 with a target of 40 and a limit of 0.01 s, so success has to win
  // over the timeout when both fall in one frame. The last aims at x = -45, behind the wall, so
  // the car must hit it long before 400 m.
  const std::vector<Case> cases{
      {"reach 50 in 19 s",
       {.targetSpeed = 50, .timeLimit = 19, .rewardCoins = 300, .rewardXP = 40},
       0,
       {0, 0, 500},
       "چالش با موفقیت انجام شد!",
       ""},
      {"hold 100 from a standstill",
       {.type = Type::MaintainSpeed, .targetSpeed = 100, .timeLimit = 5},
       0,
       {0, 0, 500},
       "چالش انجام نشد!",
       "زمان چالش تمام شد!"},
      {"reached in the frame the time runs out",
       {.targetSpeed = 40, .timeLimit = 0.01F, .rewardCoins = 120},
       60,
       {0, 0, 500},
       "چالش با موفقیت انجام شد!",
       ""},
      {"hold 40 from the start",
       {.type = Type::MaintainSpeed, .targetSpeed = 40, .timeLimit = 3, .rewardCoins = 150},
       60,
       {0, 0, 500},
       "چالش با موفقیت انجام شد!",
       ""},
      {"120 m clean",
       {.type = Type::DistanceNoCrash, .distance = 120, .rewardCoins = 200},
       0,
       {0, 0, 500},
       "چالش با موفقیت انجام شد!",
       ""},
      {"into the wall",
       {.type = Type::DistanceNoCrash, .distance = 400},
       0,
       {-45, 0, 40},
       "چالش انجام نشد!",
       "تصادف کردی!"},
  };
  for (const Case& test : cases) {
    Player player;
    // Starting from zero lets the balance be compared with the reward itself: 300 after the first
    // case, 0 after a failed one.
    Prefs::SetInt("Coins", 0);
    OpenPlain(player);
    // The speed is built up before the offer, because the clock of a challenge starts to matter
    // once it is accepted.
    if (test.kmhAtAcceptance > 0) AccelerateTo(player, test.kmhAtAcceptance);
    Offer(player, test.definition);
    player.Tap("قبول");
    ASSERT_FALSE(Challenges().offerActive) << test.story << ": accepted";
    // The condition does the driving too: each time it is polled it steers again, then asks
    // whether the challenge is over. Without that the car would get no input.
    const bool ended = player.WaitUntil(
        [&] {
          SteerToward(player, test.driveToward, 70);
          return !Challenges().challengeRunning;
        },
        40);
    ASSERT_TRUE(ended) << test.story;
    EXPECT_TRUE(player.Sees(test.result)) << test.story;
    const bool success = test.reason.empty();
    if (!success) {
      EXPECT_EQ(player.Logged("شکست خورد: " + test.reason), 1) << test.story;
    }
    EXPECT_EQ(Prefs::GetInt("Coins"), success ? test.definition.rewardCoins : 0) << test.story;
    player.Wait(5.5F);
    EXPECT_FALSE(player.Sees(test.result)) << test.story << ": shown for 5 s";
  }
}

TEST(TrafficChallenges, OnlyAKnockAtThirtyAndHalfAMetreASecondIsACrash) {
  Player player;
  OpenPlain(player);
  Offer(player, {.type = Type::DistanceNoCrash, .distance = 10000});
  player.Tap("قبول");
  // This reference is used again after the challenge has ended, so the reporter has to outlive it.
  TrafficChallengeCrashReporter& watch = *Challenges().attachedCrashReporter;
  CarController& car = *Vehicles::ActivePlayer();
  // Each of the first two knocks misses one threshold while clearing the other by far; the third
  // sits on both, which makes the limits inclusive.
  const std::vector<std::tuple<float, float, bool>> knocks{{29, 5, false}, {60, 0.49F, false}, {30, 0.5F, true}};
  for (const auto& [kmh, impact, crash] : knocks) {
    // A crash clears this flag, so it is set again to judge each knock by itself.
    Challenges().noCrash = true;
    // No frame runs between setting the speed and reporting the hit, so the car's own update
    // cannot overwrite the value.
    car.speed = kmh;
    watch.OnCollision({.other = FindObject("Wall"), .relativeVelocity = {impact, 0, 0}});
    EXPECT_EQ(Challenges().noCrash, !crash) << kmh << " km/h, " << impact << " m/s";
  }
  // The report by itself just clears the flag; the manager reads it in its update, so a frame must
  // pass before the challenge stops.
  player.Frames();
  EXPECT_FALSE(Challenges().challengeRunning) << "the crash fails it at the next frame";
  watch.OnCollision({.other = FindObject("Wall"), .relativeVelocity = {5, 0, 0}});
  // The three knocks above are each logged, even the two too weak to count. The fourth comes after
  // the end and must add nothing.
  EXPECT_EQ(player.Logged("[TrafficChallengeCrashReporter] Hit"), 3) << "the watch is off between challenges";
}

}  // namespace
}  // namespace Tovra
