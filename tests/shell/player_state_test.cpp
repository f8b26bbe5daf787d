/*
 * Checks the player's stored coins, points, diamonds and achievements, along with the notices that
 * announce them. A fixture stages the managers in one scene and wires their labels; the tests then
 * act mostly through the managers' static Instance and compare fields, labels and the stored
 * Prefs. Where a test writes Prefs matters: before staging it sets what is loaded, after staging
 * it changes the balance beneath a running wallet. The mission bus is tested by itself at the end.
 */
#include "content/kit/kit.h"
#include "shell/achievement_manager.h"
#include "shell/coin_manager.h"
#include "shell/event_manager.h"
#include "shell/player_xp_manager.h"
#include "support/player.h"

namespace Tovra {
namespace {

// A scene with the three ledgers of the player's state, and labels for the wallet.
struct Ledgers {
  // Plain pointers into the scene staged last: a change of scene leaves them dangling. The two of
  // the wallet stay null when it is left out.
  CoinManager* wallet = nullptr;
  PlayerXPManager* experience = nullptr;
  AchievementManager* achievements = nullptr;
  Label* coins = nullptr;
  Label* noticeTitle = nullptr;
};

class PlayerState : public testing::Test {
 protected:
  // With an empty list the manager falls back on achievements of its own, such as first_drift. The
  // managers' fields are wired inside the staging call, and the frame after it lets them fill
  // their labels before a test reads one.
  void StageLedgers(std::vector<AchievementData> list = {}, bool withWallet = true) {
    player.Stage([&, list] {
      Canvas& canvas = Kit::Screen(NewObject("Screen"));
      if (withWallet) {
        ledgers.wallet = &NewObject("CoinManager").Add<CoinManager>();
        ledgers.coins = &Kit::Text(canvas);
        ledgers.wallet->coinText = *ledgers.coins;
      }
      ledgers.experience = &NewObject("PlayerXPManager").Add<PlayerXPManager>();
      ledgers.achievements = &NewObject("AchievementManager").Add<AchievementManager>();
      ledgers.achievements->achievements = list;
      Panel& notice = Kit::Card(canvas);
      ledgers.achievements->notificationPanel = notice.object;
      ledgers.noticeTitle = &Kit::Text(notice);
      ledgers.achievements->notificationTitle = *ledgers.noticeTitle;
    });
    player.Frames();
  }

  bool NoticeShown() const { return ledgers.achievements->notificationPanel->IsActive(); }

  Player player;
  Ledgers ledgers;
};

TEST_F(PlayerState, AFreshWalletHoldsFiveThousandAndReseedsADeletedBalance) {
  StageLedgers();
  EXPECT_EQ(Prefs::GetInt("Coins"), 5000);
  EXPECT_EQ(ledgers.coins->text, "5,000");

  Prefs::Delete("Coins");
  // A missing key reads as 0 until the wallet's next frame writes 5000 again.
  EXPECT_EQ(CoinManager::Instance->GetCoins(), 0);
  player.Frames();
  EXPECT_EQ(Prefs::GetInt("Coins"), 5000);
}

TEST_F(PlayerState, SpendingTakesTheWholePriceOrNothing) {
  StageLedgers();
  Prefs::SetInt("Coins", 300);
  // One coin short takes nothing, the exact price empties the wallet, and a price of 0 succeeds
  // even with nothing left.
  EXPECT_FALSE(CoinManager::Instance->SpendCoins(301));
  EXPECT_EQ(Prefs::GetInt("Coins"), 300);
  EXPECT_TRUE(CoinManager::Instance->SpendCoins(300));
  EXPECT_EQ(Prefs::GetInt("Coins"), 0);
  EXPECT_TRUE(CoinManager::Instance->SpendCoins(0));
}

TEST_F(PlayerState, EveryChangeStartsFromTheStoredBalance) {
  StageLedgers();
  // Written past the wallet, which had seeded 5000: a balance kept in memory would give 5,100
  // here.
  Prefs::SetInt("Coins", 1200);
  CoinManager::Instance->AddCoins(100);
  player.Frames();
  EXPECT_EQ(ledgers.coins->text, "1,300");

  Prefs::SetInt("Coins", INT32_MAX - 5);
  CoinManager::Instance->AddCoins(100);
  EXPECT_EQ(Prefs::GetInt("Coins"), INT32_MAX) << "a balance saturates instead of wrapping";
}

TEST_F(PlayerState, TheStaticFacadeWorksWithoutAWallet) {
  StageLedgers({}, false);
  EXPECT_FALSE(CoinManager::Instance);
  Prefs::SetInt("Coins", 10);
  // Without an Instance the facade works on the store itself: 10 + 50 = 60.
  CurrencyManager::AddCoins(50);
  EXPECT_EQ(CurrencyManager::Coins(), 60);
}

TEST_F(PlayerState, ASecondWalletRemovesItselfAndTheFirstIsForgottenWithItsScene) {
  StageLedgers();
  CoinManager* first = CoinManager::Instance.Get();
  Object& copy = NewObject("CoinManager");
  copy.Add<CoinManager>();
  player.Frames();
  EXPECT_EQ(CoinManager::Instance.Get(), first);
  EXPECT_EQ(FindAll<CoinManager>().size(), 1U);

  player.Stage([] {}, "Empty");
  EXPECT_FALSE(CoinManager::Instance);
  EXPECT_FALSE(PlayerXPManager::Instance);
  EXPECT_FALSE(AchievementManager::Instance);
}

TEST_F(PlayerState, LevelRequirementsAndPurchaseExperienceFollowTheirTables) {
  StageLedgers();
  const PlayerXPManager& xp = *PlayerXPManager::Instance;
  // A level takes 1.3 times the points of the one before, starting from 250 and rounded from the
  // exact product: level 3 is 250 * 1.69 = 422.5, which goes to the even 422, and level 7 is
  // 1206.7, which gives 1207.
  const std::vector<std::pair<int, int>> requirements{{1, 250},  {2, 325},   {3, 422},   {4, 549},
                                                      {5, 714},  {6, 928},   {7, 1207},  {8, 1569},
                                                      {9, 2039}, {10, 2651}, {15, 9843}, {20, 36548}};
  for (const auto& [level, points] : requirements) EXPECT_EQ(xp.CalculateXPForLevel(level), points) << level;
  // 5 points plus 5 for each full 100 of the price: 99 gives 5, and 250 gives 5 + 2 * 5 = 15. A
  // price of 0 or less gives none.
  const std::vector<std::pair<int, int>> purchases{{-5, 0},   {0, 0},    {1, 5},     {99, 5},
                                                   {100, 10}, {250, 15}, {1000, 55}, {6500, 330}};
  for (const auto& [price, points] : purchases) EXPECT_EQ(xp.GetXPFromPrice(price), points) << price;
}

TEST_F(PlayerState, PointsCarryOverEachLevelAndEveryLevelPaysAndShowsItsPopup) {
  StageLedgers();
  PlayerXPManager& xp = *PlayerXPManager::Instance;
  // Levels 1 and 2 take 250 and 325, so 600 - 575 leaves 25 points at level 3. Each level passed
  // pays one diamond.
  xp.AddXP(600);
  EXPECT_EQ(xp.currentLevel, 3);
  EXPECT_EQ(xp.currentXP, 25);
  EXPECT_EQ(xp.xpForNextLevel, 422);
  EXPECT_EQ(xp.diamonds, 2);
  EXPECT_EQ(player.Logged("⭐ لول\u200cآپ!"), 2);
  EXPECT_EQ(Prefs::GetInt("Player_Level"), 3);
  EXPECT_EQ(Prefs::GetInt("Player_XP"), 25);
  EXPECT_EQ(Prefs::GetInt("Player_Diamonds"), 2);

  xp.AddXP(0);
  xp.AddXP(-10);
  EXPECT_EQ(xp.currentXP, 25);
}

TEST_F(PlayerState, TheLevelLoopEndsEvenWithAHugeGain) {
  StageLedgers();
  PlayerXPManager& xp = *PlayerXPManager::Instance;
  xp.AddXP(INT32_MAX);
  // Comes on top of what the first gain left over, where a plain 32-bit sum could wrap. The signs
  // checked below would give that away.
  xp.AddXP(INT32_MAX);
  EXPECT_GT(xp.currentLevel, 40);
  EXPECT_GE(xp.currentXP, 0);
  EXPECT_GE(xp.diamonds, 0);
}

TEST_F(PlayerState, StoredProgressIsRepairedWhenLoaded) {
  // Level 0 does not exist and is raised to 1. The 900 points would pay for levels 1 and 2 but
  // stay as they are.
  Prefs::SetInt("Player_Level", 0);
  Prefs::SetInt("Player_XP", 900);
  StageLedgers();
  EXPECT_EQ(PlayerXPManager::Instance->currentLevel, 1);
  EXPECT_EQ(PlayerXPManager::Instance->xpForNextLevel, 250);
  EXPECT_EQ(PlayerXPManager::Instance->currentXP, 900) << "points are levelled with the next gain, not at load";
}

TEST_F(PlayerState, DiamondsAreSpentWhole) {
  StageLedgers({}, false);
  PlayerXPManager& xp = *PlayerXPManager::Instance;
  xp.AddDiamonds(10);
  EXPECT_FALSE(xp.SpendDiamonds(11));
  // Unlike a price in coins, 0 diamonds is refused.
  EXPECT_FALSE(xp.SpendDiamonds(0));
  EXPECT_FALSE(xp.ConvertDiamondsToCoins(11));
  EXPECT_EQ(xp.diamonds, 10);

  Prefs::SetInt("Coins", 0);
  EXPECT_TRUE(xp.ConvertDiamondsToCoins(3));
  EXPECT_EQ(xp.diamonds, 7);
  EXPECT_EQ(Prefs::GetInt("Coins"), 300) << "paid into the store when the scene has no wallet";
  EXPECT_EQ(Prefs::GetInt("Player_Diamonds"), 7);
}

TEST_F(PlayerState, AnAchievementPaysOnceAndIsAnnounced) {
  StageLedgers();
  Prefs::SetInt("Coins", 0);
  AchievementManager& achievements = *AchievementManager::Instance;
  achievements.UnlockAchievement("first_drift");
  achievements.UnlockAchievement("first_drift");
  EXPECT_TRUE(achievements.IsUnlocked("first_drift"));
  EXPECT_EQ(Prefs::GetInt("Coins"), 100);
  EXPECT_EQ(PlayerXPManager::Instance->currentXP, 10);
  player.Frames();
  EXPECT_TRUE(NoticeShown());
  EXPECT_EQ(ledgers.noticeTitle->text, "🏅 دریفت\u200cباز مبتدی");
  player.Wait(3.1F);
  EXPECT_FALSE(NoticeShown());
}

TEST_F(PlayerState, NoticesWaitWhileADialogIsOpenAndThenGetTheirWholeTime) {
  StageLedgers();
  const Kit::Sheet dialog = Kit::Message(Kit::Screen(NewObject("Dialogs")), "جایزه روزانه", "۱۰۰ سکه گرفتی.");
  SetActive(&dialog.root, true);
  AchievementManager::Instance->UnlockAchievement("first_drift");
  // Longer than a notice stays up, so its time must not run behind the dialog.
  player.Wait(4);
  EXPECT_FALSE(NoticeShown()) << "behind the dialog";
  player.Tap("باشه");
  player.Frames();
  EXPECT_TRUE(NoticeShown());

  player.Wait(2.5F);
  SetActive(&dialog.root, true);
  player.Frames();
  EXPECT_FALSE(NoticeShown()) << "put away by a dialog that opens over it";
  player.Wait(2);
  player.Tap("باشه");
  // The notice has been seen for 2.5 seconds; 0.3 more keep it within its 3 seconds, and the next
  // 0.4 take it past them.
  player.Wait(0.3F);
  EXPECT_TRUE(NoticeShown()) << "for the rest of its time";
  player.Wait(0.4F);
  EXPECT_FALSE(NoticeShown());

  // The card of a new level waits likewise, and then rolls to the level.
  Canvas& cards = Kit::Screen(NewObject("Cards"));
  auto& card = NewObject("LevelUpPopup").Add<LevelUpPopup>();
  card.popupRoot = Kit::Card(cards).Hidden().object;
  card.levelText = Kit::Title(*card.popupRoot->Get<Panel>());
  ledgers.experience->levelUpPopup = card;
  SetActive(&dialog.root, true);
  ledgers.experience->AddXP(300);
  player.Wait(4);
  EXPECT_FALSE(card.popupRoot->IsActive());
  player.Tap("باشه");
  player.Frames();
  EXPECT_TRUE(card.popupRoot->IsActive());
  player.Wait(4.5F);
  EXPECT_FALSE(card.popupRoot->IsActive());
  EXPECT_EQ(card.levelText->text, "2");
}

TEST_F(PlayerState, ACounterCompletesAtItsTargetAndThenStops) {
  StageLedgers();
  Prefs::SetInt("Coins", 0);
  AchievementManager& achievements = *AchievementManager::Instance;
  // Four of five give 0.8; the fifth completes it, and the sixth leaves the counter at 5 and pays
  // nothing more.
  for (int i = 0; i < 4; ++i) achievements.IncrementCounter("buy_5_cars", 1);
  EXPECT_FALSE(achievements.IsUnlocked("buy_5_cars"));
  EXPECT_FLOAT_EQ(achievements.GetProgress("buy_5_cars"), 0.8F);
  achievements.IncrementCounter("buy_5_cars", 1);
  achievements.IncrementCounter("buy_5_cars", 1);
  EXPECT_TRUE(achievements.IsUnlocked("buy_5_cars"));
  EXPECT_EQ(achievements.GetCounter("buy_5_cars"), 5);
  EXPECT_EQ(Prefs::GetInt("Coins"), 1000);
  EXPECT_EQ(PlayerXPManager::Instance->diamonds, 3);

  achievements.IncrementCounter("first_drift", 1);
  EXPECT_FALSE(achievements.IsUnlocked("first_drift")) << "a one-time achievement has no counter";
  EXPECT_FLOAT_EQ(achievements.GetProgress("speed_180"), 0);
}

TEST_F(PlayerState, IdsThatTheListDoesNotHoldDoNothing) {
  StageLedgers();
  // Levels 1 to 9 take 8003 points together, so 30000 lead past level 10, while the manager's own
  // list has no such id.
  PlayerXPManager::Instance->AddXP(30000);
  EXPECT_GE(PlayerXPManager::Instance->currentLevel, 10);
  EXPECT_FALSE(Prefs::Has("Ach_Done_level_10"));

  AchievementData level10{"level_10", "سطح ۱۰", "به سطح ۱۰ برس", AchievementType::OneTime, 0, 500, 0, 0};
  StageLedgers({level10});
  Prefs::SetInt("Coins", 0);
  // The stored level is already past 10 here. The unlock comes with a later gain and not with the
  // staging, as the 500 coins arrive after the balance was set to 0.
  PlayerXPManager::Instance->AddXP(1);
  PlayerXPManager::Instance->AddXP(3000);
  PlayerXPManager::Instance->AddXP(4000);
  EXPECT_TRUE(AchievementManager::Instance->IsUnlocked("level_10"));
  EXPECT_EQ(Prefs::GetInt("Coins"), 500) << "paid once, however many levels follow";
}

TEST_F(PlayerState, NoticesFollowEachOtherInTheOrderTheyWereEarned) {
  StageLedgers();
  AchievementManager& achievements = *AchievementManager::Instance;
  for (const char* id : {"speed_180", "test_drive", "driving_license"}) achievements.UnlockAchievement(id);
  std::vector<std::string> seen;
  for (int frame = 0; frame < 50 * 11; ++frame) {
    player.Frames();
    // Noted only when the title differs from the last one, so a notice that stays for many frames
    // counts once.
    if (NoticeShown() && (seen.empty() || seen.back() != ledgers.noticeTitle->text))
      seen.push_back(ledgers.noticeTitle->text);
  }
  EXPECT_THAT(seen, testing::ElementsAre("🏅 برق\u200cآسا", "🏅 مشتری مشکوک!",
                                         "🏅 راننده قانونی"));
  EXPECT_FALSE(NoticeShown());
}

TEST_F(PlayerState, TheMissionBusDeliversInOrderOnlyWhileSomebodyListens) {
  EventManager::ReportProgress(MissionType::Distance, 3);  // nobody listens: dropped
  std::vector<std::pair<MissionType, int>> heard;
  {
    Tracked listener;
    // The subscription is tied to the listener and ends with its scope, so the BuyPart report
    // reaches nobody. The list it fills is declared outside and outlives it.
    EventManager::OnProgress.Add(&listener, [&](MissionType type, int value) { heard.emplace_back(type, value); });
    EventManager::ReportProgress(MissionType::Distance, 12);
    EventManager::ReportProgress(MissionType::ReachSpeed, 80);
  }
  EventManager::ReportProgress(MissionType::BuyPart, 1);
  EXPECT_THAT(heard,
              testing::ElementsAre(std::pair{MissionType::Distance, 12}, std::pair{MissionType::ReachSpeed, 80}));
}

}  // namespace
}  // namespace Tovra
