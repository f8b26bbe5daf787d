/*
 * Checks the login streak and its reward against a clock the tests set themselves, first on a bare
 * scene with just the managers and later through the garage screen. Setting player.now and then
 * staging or opening a scene stands for opening the game on that day. What must last from one
 * opening to the next goes through the stored keys, such as DL_Streak and DL_LastLogin, so a
 * restart between two steps proves that a value was written and not just held in memory.
 */
#include "missions/mission_manager.h"
#include "services/daily_login_manager.h"
#include "services/daily_reward_ui.h"
#include "shell/coin_manager.h"
#include "shell/event_manager.h"
#include "shell/player_xp_manager.h"
#include "support/player.h"

namespace Tovra {
namespace {

// Opens a scene that holds the login manager on that day, as a start of the game would.
DailyLoginManager& OpenOn(Player& player, DateTime day, bool withExperience = false) {
  // The clock has to stand at the day before the scene is built, because the streak is expected to
  // be right as soon as Stage returns.
  player.now = day;
  player.Stage([withExperience] {
    NewObject("Login").Add<DailyLoginManager>();
    // With no coins to start from, the stored balance after a claim is the reward itself.
    NewObject("Wallet").Add<CoinManager>().initialCoins = 0;
    if (withExperience) NewObject("Experience").Add<PlayerXPManager>();
  });
  // Each opening stages a new manager, so callers take the reference afresh instead of keeping an
  // old one.
  return *DailyLoginManager::Instance;
}

const DateTime kDay = DateTime::Of(2026, 3, 10, 9);

TEST(DailyLogin, TheStreakFollowsTheDaysOnWhichTheGameWasOpened) {
  struct Case {
    std::string name;
    std::vector<int> days;  // from kDay, in the order of the openings
    int streak;
    int lastDay;  // the login day stored, from kDay
  };
  // The streak grows only when the new day directly follows the stored one: {0, 1, 3} counts 1, 2
  // and falls back to 1. In {0, 1, -3, 2} the opening on day -3 changes neither the streak of 2
  // nor the stored day 1, so day 2 follows on and makes 3.
  const Case cases[] = {
      {"first opening", {0}, 1, 0},
      {"three days running", {0, 1, 2}, 3, 2},
      {"twice on one day", {0, 1, 1}, 2, 1},
      {"a missed day", {0, 1, 3}, 1, 3},
      // A clock moved back brings no day back: it is still the latest day, and the next one goes on from there.
      {"the clock moved back", {0, 1, 0}, 2, 1},
      {"the clock moved back and on", {0, 1, -3, 2}, 3, 2},
  };
  for (const Case& test : cases) {
    Player player;
    for (const int day : test.days) OpenOn(player, kDay.AddDays(day));
    EXPECT_EQ(DailyLoginManager::Instance->streak, test.streak) << test.name;
    EXPECT_EQ(Prefs::GetInt("DL_Streak"), test.streak) << test.name;
    EXPECT_EQ(Prefs::GetString("DL_LastLogin"), kDay.AddDays(test.lastDay).ToText()) << test.name;
  }
}

TEST(DailyLogin, AnUnreadableDateCountsAsTheFirstLogin) {
  Player player;
  // Read day first, this is the very day of kDay, but not in the stored form, which looks like
  // 2026-03-10. The streak of 6 and the claimed mark must both be dropped with it, or the first
  // reward would count as taken.
  Prefs::SetString("DL_LastLogin", "10/03/2026");
  Prefs::SetInt("DL_Streak", 6);
  Prefs::SetInt("DL_Claimed", 1);
  const DailyLoginManager& login = OpenOn(player, kDay);
  EXPECT_EQ(login.streak, 1);
  EXPECT_FALSE(login.todayRewardClaimed);
}

TEST(DailyLogin, TodaysRewardIsPaidOnceAlsoAfterARestart) {
  Player player;
  OpenOn(player, kDay).ClaimReward(100, 10, 2);
  EXPECT_EQ(Prefs::GetInt("Coins"), 100);
  EXPECT_EQ(Prefs::GetInt("Player_Diamonds"), 2);

  // The restart makes the claimed mark come from the store before the second claim is tried.
  player.Restart();
  DailyLoginManager& again = OpenOn(player, kDay.AddDays(0));
  EXPECT_TRUE(again.todayRewardClaimed);
  again.ClaimReward(100, 10, 2);
  EXPECT_EQ(Prefs::GetInt("Coins"), 100);

  // A new day, and a missed one, leave the reward to be taken again.
  EXPECT_FALSE(OpenOn(player, kDay.AddDays(2)).todayRewardClaimed);
}

// One store carried west across the date line and back, within minutes: Tehran, Los Angeles, then Kiritimati.
TEST(DailyLogin, AJourneyWestAndBackPaysTheDayOnceAndKeepsItsMissions) {
  Player player({.dailyMissions = true});
  // The local date runs 10, 9, 10 March. The second is earlier than the stored day and the third
  // equals it, so neither may count as a new day or as a missed one.
  const DateTime tehran = DateTime::Of(2026, 3, 10, 9), losAngeles = DateTime::Of(2026, 3, 9, 21, 31),
                 kiritimati = DateTime::Of(2026, 3, 10, 19, 32);
  player.now = tehran;
  player.Open("Garage");
  player.ClosePromptsUntil("دریافت جایزه");
  const int coins = Prefs::GetInt("Coins");
  player.Tap("دریافت جایزه");
  player.ClosePrompts();
  // Half way to one of the day's missions.
  ASSERT_TRUE(MissionManager::Instance);
  // A target above 1 makes half of it at least 1 and keeps a progress of 1 short of completion.
  // The stored progress can then be neither zero nor finished.
  const auto counted = std::ranges::find_if(MissionManager::Instance->activeMissions, [](const Mission& mission) {
    return mission.type != MissionType::TimeChallenge && mission.target > 1;
  });
  ASSERT_NE(counted, MissionManager::Instance->activeMissions.end()) << Prefs::GetString("Tovra_Missions");
  const int halfWay = counted->target / 2;
  // A speed mission takes the value reached, so a target of 200 would be reported as 100; for the
  // other types one more step is reported, which gives 1 from a fresh start.
  EventManager::ReportProgress(counted->type, counted->type == MissionType::ReachSpeed ? halfWay : 1);
  // The whole stored text is compared after each stop, so missions drawn anew would show as well
  // as lost progress.
  const std::string missions = Prefs::GetString("Tovra_Missions");
  ASSERT_THAT(missions, testing::HasSubstr("\"progress\":" +
                                           std::to_string(counted->type == MissionType::ReachSpeed ? halfWay : 1)));

  for (const DateTime there : {losAngeles, kiritimati}) {
    player.now = there;
    player.Restart();
    player.Open("Garage");
    player.ClosePrompts();
    EXPECT_EQ(Prefs::GetInt("Coins"), coins + 100) << there.ToText("yyyy-MM-dd HH:mm");
    EXPECT_EQ(Prefs::GetInt("DL_Streak"), 1);
    EXPECT_EQ(Prefs::GetString("Tovra_Missions"), missions) << there.ToText("yyyy-MM-dd HH:mm");
  }
  player.Tap("جایزه‌ها");
  player.Tap("جایزه روزانه");
  EXPECT_TRUE(player.Sees("جایزه امروز را گرفتی"));
}

TEST(DailyLogin, DiamondsGoThroughTheExperienceManagerWhereThereIsOne) {
  Player player;
  OpenOn(player, kDay, true).ClaimReward(0, 0, 2);
  EXPECT_EQ(PlayerXPManager::Instance->diamonds, 2);
  // The stored amount is looked at only after the restart, by which time the manager must have
  // written it.
  player.Restart();
  EXPECT_EQ(Prefs::GetInt("Player_Diamonds"), 2);
}

// Day n pays n * 100 coins, so the amount tells which day was picked. Streak 8 is one past the
// week and gives day 1 again, 16 is two past two weeks and gives day 2, and 0 is treated like day
// 1.
TEST(DailyLogin, TheScheduleRepeatsAfterItsLastDay) {
  std::vector<RewardData> week;
  for (int day = 1; day <= 7; ++day) week.push_back({day * 100, day, 0});
  for (const auto& [streak, coins] :
       std::vector<std::pair<int, int>>{{0, 100}, {1, 100}, {7, 700}, {8, 100}, {16, 200}})
    EXPECT_EQ(DailyRewardUI::RewardFor(week, streak).coins, coins) << streak;
}

TEST(DailyLogin, TheGaragePromptShowsTodaysRewardAndThenThatItWasTaken) {
  Player player;
  // The panel is looked up on each call, since a restart replaces the scene it belongs to.
  const auto streakShown = [] { return Find<DailyRewardUI>()->streakText->text; };
  player.Open("Garage");
  player.ClosePromptsUntil("دریافت جایزه");
  ASSERT_EQ(streakShown(), "روز 1");
  const int coins = Prefs::GetInt("Coins");
  player.Tap("دریافت جایزه");
  EXPECT_EQ(Prefs::GetInt("Coins"), coins + 100);
  EXPECT_FALSE(player.CanTap("دریافت جایزه"));
  player.ClosePrompts();

  player.now = player.now.AddDays(1);
  player.Restart();
  player.Open("Garage");
  player.ClosePromptsUntil("دریافت جایزه");
  EXPECT_EQ(streakShown(), "روز 2");
  player.Tap("دریافت جایزه");
  player.ClosePrompts();
  player.Restart();
  player.Open("Garage");
  EXPECT_FALSE(player.Sees("دریافت جایزه"));
  player.ClosePrompts();
  player.Tap("جایزه\u200cها");
  player.Tap("جایزه روزانه");
  EXPECT_TRUE(player.Sees("جایزه امروز را گرفتی"));
  // The game was opened three times but on two days, so the second opening on the same day must
  // not raise the count.
  EXPECT_EQ(Prefs::GetInt("Ach_Count_daily_login_7"), 2);
}

// The panel was opened before midnight and its reward is taken after it: the claim belongs to the new day, so a
// restart on that day has nothing more to pay.
TEST(DailyLogin, ARewardTakenJustAfterMidnightIsThatDaysReward) {
  Player player;
  const auto streakShown = [] { return Find<DailyRewardUI>()->streakText->text; };
  player.now = DateTime::Of(2026, 3, 10, 23, 59);
  player.Open("Garage");
  player.ClosePromptsUntil("دریافت جایزه");
  ASSERT_EQ(streakShown(), "روز 1");
  const int coins = Prefs::GetInt("Coins");

  player.now = DateTime::Of(2026, 3, 11, 0, 1);
  // The scene is not opened again after the clock moves, so the tap itself has to notice the new
  // date. The streak goes from 1 to 2 before paying, which gives 150 and not the first day's 100.
  player.Tap("دریافت جایزه");
  EXPECT_EQ(Prefs::GetInt("Coins"), coins + 150) << "the second day's reward";
  EXPECT_EQ(streakShown(), "روز 2");
  EXPECT_EQ(Prefs::GetString("DL_LastLogin"), "2026-03-11");
  player.ClosePrompts();

  player.now = DateTime::Of(2026, 3, 11, 0, 3);
  player.Restart();
  player.Open("Garage");
  player.ClosePrompts();
  player.Tap("جایزه\u200cها");
  player.Tap("جایزه روزانه");
  EXPECT_TRUE(player.Sees("جایزه امروز را گرفتی"));
  EXPECT_EQ(Prefs::GetInt("Coins"), coins + 150);
}

}  // namespace
}  // namespace Tovra
