/*
 * Exercises the loot box manager directly on a small scene that Open builds, with scripted ads and
 * a clock the test can move. An opening is paid for with coins, diamonds or one ad a day, then a
 * reward is drawn from the weighted table and shown on the result panel. With a chest animator the
 * result waits for the chest to open; without one it comes at once. Coins, diamonds and the daily
 * count are checked in Prefs, some of them across a restart. An ad arrives when a test calls Load.
 */
#include "content/rewards/achievement_list.h"
#include "services/loot_box_manager.h"
#include "shell/achievement_manager.h"
#include "shell/coin_manager.h"
#include "shell/player_xp_manager.h"
#include "support/player.h"

namespace Tovra {
namespace {

using enum LootRewardType;

// A roll that equals a running sum belongs to the row that ends there: 20 still gives the first
// row and 20.5 the second. The ends of the range, 0 and 100, give the first and the last row.
TEST(LootBoxRoll, WalksTheWeightsInOrder) {
  const std::vector<LootReward> table = LootBoxManager::DefaultRewards();
  const std::pair<float, std::string> cases[] = {{0, "100 سکه"},  {20, "100 سکه"},           {20.5F, "200 سکه"},
                                                 {45, "300 سکه"}, {97.5F, "نئون زیر ماشین"}, {98.5F, "2 الماس"},
                                                 {100, "2 الماس"}};
  for (const auto& [roll, label] : cases) EXPECT_EQ(table[LootBoxManager::RowAt(table, roll)].label, label) << roll;
}

// The loot box's panel with plain objects for its parts, and an ad service that the test plays.
class LootBox : public testing::Test {
 protected:
  // The managers for coins, experience and achievements are put in the scene before the loot box,
  // which pays into them. Leaving `animated` off gives no chest animator, so a test can read the
  // result right after TryOpen.
  void Open(std::vector<LootReward> table = {}, bool animated = false) {
    player.Stage([this, table, animated] {
      NewObject("Wallet").Add<CoinManager>();
      NewObject("Experience").Add<PlayerXPManager>();
      NewObject("Registry").Add<AchievementManager>().achievements = SceneAchievements();
      Object& root = NewObject("LootBox");
      box = &root.Add<LootBoxManager>();
      box->rewards = table;
      box->lootBoxPanel = &root.AddChild("Panel");
      box->resultPanel = &root.AddChild("Result");
      box->resultLabel = root.AddChild("Label").Add<Label>();
      box->resultAmountText = root.AddChild("Amount").Add<Label>();
      box->notEnoughCoinsPanel = &root.AddChild("NoCoins");
      box->noAdAvailablePanel = &root.AddChild("NoAd");
      box->notEnoughCoinsPanel->SetActive(false);
      box->noAdAvailablePanel->SetActive(false);
      box->freeAdText = root.AddChild("Free").Add<Label>();
      if (animated) box->chestAnimator = root.AddChild("Chest").Add<ChestAnimator>();
    });
  }
  static bool Showing(const Ref<Object>& part) { return part->IsActive(); }
  // Requests for the loot box's own zone.
  int Requests() const {
    return int(std::ranges::count_if(player.ads->requests, [this](const ScriptedAds::Asked& asked) {
      return asked.kind == AdKind::Rewarded && asked.zoneId == box->rewardedZoneId;
    }));
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> ids;
    for (const ScriptedAds::Shown& show : player.ads->shows) ids.push_back(show.adId);
    return ids;
  }
  void Load() { player.ads->Fill(AdKind::Rewarded); }

  Player player;
  // Points into the scene that Open built. It is null before the first Open, and after a Restart
  // it must not be used until Open has run again.
  LootBoxManager* box = nullptr;
};

TEST_F(LootBox, CoinsBuyAnOpeningThatPaysAtOnceWithoutAnAnimator) {
  Open({{"پنجاه", Coins, 50, nullptr, 1}});
  const int coins = Prefs::GetInt("Coins");
  box->TryOpen(LootBoxManager::OpenMethod::Coins);
  const int firstChestReward = AchievementManager::Instance->GetAchievement("first_lootbox")->coinReward;
  // The price is 700. The first chest also unlocks an achievement with coins of its own, so that
  // reward is read from the list and added to the sum.
  EXPECT_EQ(Prefs::GetInt("Coins"), coins - 700 + 50 + firstChestReward);
  EXPECT_TRUE(Showing(box->resultPanel));
  EXPECT_EQ(box->resultAmountText->text, "+ 50");
  EXPECT_TRUE(AchievementManager::Instance->IsUnlocked("first_lootbox"));
  EXPECT_EQ(AchievementManager::Instance->GetCounter("lootbox_10"), 1);
}

TEST_F(LootBox, PaysEachKindOfReward) {
  // `measure` is read before and after the opening, so `gained` is a difference. No case pays in
  // coins, which keeps the price of 700 out of the figures.
  struct Case {
    LootReward reward;
    std::string shown;
    std::function<int()> measure;
    int gained;
  };
  const Case cases[] = {
      {{"2 الماس", Diamonds, 2, nullptr, 1}, "+ 2", [] { return Prefs::GetInt("Player_Diamonds"); }, 2},
      {{"XP", XP, 30, nullptr, 1}, "+ 30", [] { return PlayerXPManager::Instance->currentXP; }, 30},
      {{"رنگ بدنه", CosmeticItem, 1, nullptr, 1},
       "آیتم جدید آنلاک شد! 🎨",
       [] { return Prefs::GetInt("LootItem_1"); },
       1},
  };
  // Done already, so that its own reward does not count.
  Prefs::SetFlag("Ach_Done_first_lootbox", true);
  for (const Case& test : cases) {
    Open({test.reward});
    const int before = test.measure();
    box->TryOpen(LootBoxManager::OpenMethod::Coins);
    EXPECT_EQ(test.measure() - before, test.gained) << test.reward.label;
    EXPECT_EQ(box->resultAmountText->text, test.shown) << test.reward.label;
    EXPECT_EQ(box->resultLabel->text, test.reward.label);
  }
}

// With a sum of zero there is no range to roll in. The opening still pays, from the first row, and
// logs the problem once.
TEST_F(LootBox, WeightsOfZeroGiveTheFirstRow) {
  Open({{"اول", Coins, 7, nullptr, 0}, {"دوم", Coins, 9, nullptr, 0}});
  box->TryOpen(LootBoxManager::OpenMethod::Coins);
  EXPECT_EQ(box->resultLabel->text, "اول");
  EXPECT_EQ(player.Logged("مجموع شانس جوایز صفر است"), 1);
}

TEST_F(LootBox, TooFewCoinsChargeNothing) {
  // One coin below the price, stored before the scene's CoinManager exists.
  Prefs::SetInt("Coins", 699);
  Open();
  box->TryOpen(LootBoxManager::OpenMethod::Coins);
  EXPECT_TRUE(Showing(box->notEnoughCoinsPanel));
  EXPECT_FALSE(Showing(box->resultPanel));
  EXPECT_EQ(Prefs::GetInt("Coins"), 699);
}

TEST_F(LootBox, AnOpeningWhileTheChestOpensIsRefusedBeforeTheCharge) {
  Open({{"XP", XP, 10, nullptr, 1}}, true);
  const int coins = Prefs::GetInt("Coins");
  box->TryOpen(LootBoxManager::OpenMethod::Coins);
  box->TryOpen(LootBoxManager::OpenMethod::Coins);
  // One charge, not 1,400 for two. This is read while the chest is still opening, before the
  // first_lootbox achievement adds its own coins.
  EXPECT_EQ(Prefs::GetInt("Coins"), coins - 700);
  EXPECT_FALSE(Showing(box->resultPanel));
  // Long enough for the chest to finish opening, after which the result appears.
  player.Wait(1.6F);
  EXPECT_TRUE(Showing(box->resultPanel));
  EXPECT_EQ(AchievementManager::Instance->GetCounter("lootbox_10"), 1);
}

TEST_F(LootBox, OneFreeOpeningADayForAnAdWatchedToTheEnd) {
  // Marked as done, so that its coins do not blur the sum of coins + 50 below.
  Prefs::SetFlag("Ach_Done_first_lootbox", true);
  Open({{"پنجاه", Coins, 50, nullptr, 1}});
  EXPECT_EQ(Requests(), 1);
  Load();
  const int coins = Prefs::GetInt("Coins");
  box->TryOpen(LootBoxManager::OpenMethod::FreeAd);
  ASSERT_EQ(Shown().size(), 1U);
  // Closed as completed without the reward notice: still watched.
  player.ads->Close(AdCompletion::Completed);
  // The reward comes a moment after the ad closes: not yet at 0.2 seconds, but shown by 0.7.
  player.Wait(0.2F);
  EXPECT_FALSE(Showing(box->resultPanel));
  player.Wait(0.5F);
  EXPECT_TRUE(Showing(box->resultPanel));
  EXPECT_EQ(Prefs::GetInt("Coins"), coins + 50);
  EXPECT_EQ(Prefs::GetInt("LootBox_AdToday"), 1);
  // One request came with the scene and one after the show, so the next ad is already asked for.
  EXPECT_EQ(Requests(), 2);

  // An ad is ready this time, so the refusal comes from the daily limit and not from a missing ad.
  Load();
  box->TryOpen(LootBoxManager::OpenMethod::FreeAd);
  EXPECT_TRUE(Showing(box->noAdAvailablePanel));
  EXPECT_EQ(Shown().size(), 1U);

  player.now = player.now.AddDays(1);
  // Showing the panel compares the stored date with today's and clears the count, which makes the
  // free opening available again.
  box->ShowPanel();
  EXPECT_EQ(Prefs::GetInt("LootBox_AdToday"), 0);
  EXPECT_EQ(box->freeAdText->text, "رایگان با تبلیغ (1 بار)");
}

// Subtracting a count of -5 from the limit of 1 would give six free openings, and subtracting the
// smallest int would overflow. Either value has to count as none used.
TEST_F(LootBox, ADamagedCountOfTodaysOpeningsLeavesOneFreeOpening) {
  for (const int stored : {-5, std::numeric_limits<int>::min()}) {
    // Today's date keeps the damaged count from being cleared as another day's.
    Prefs::SetString("LootBox_AdDate", player.now.ToText());
    Prefs::SetInt("LootBox_AdToday", stored);
    Open();
    box->ShowPanel();
    EXPECT_EQ(box->freeAdText->text, "رایگان با تبلیغ (1 بار)") << stored;
    Load();
    box->TryOpen(LootBoxManager::OpenMethod::FreeAd);
    player.ads->Close(AdCompletion::Completed);
    player.Wait(0.7F);
    EXPECT_EQ(Prefs::GetInt("LootBox_AdToday"), 1) << stored;
    box->TryOpen(LootBoxManager::OpenMethod::FreeAd);
    EXPECT_TRUE(Showing(box->noAdAvailablePanel)) << stored;
    box->noAdAvailablePanel->SetActive(false);
  }
}

TEST_F(LootBox, ASkippedAdOpensNothingUnlessTheRewardCame) {
  Open();
  // The order matters: the pass without a reward leaves the day's free opening unused, and the
  // second pass needs it. Two reward notices still count as one opening.
  for (const bool rewarded : {false, true}) {
    Load();
    box->TryOpen(LootBoxManager::OpenMethod::FreeAd);
    if (rewarded) {
      player.ads->Reward();
      player.ads->Reward();
    }
    player.ads->Close(AdCompletion::Skipped);
    player.Wait(0.7F);
    EXPECT_EQ(Prefs::GetInt("LootBox_AdToday"), rewarded ? 1 : 0);
    EXPECT_EQ(Showing(box->resultPanel), rewarded);
    EXPECT_EQ(Showing(box->lootBoxPanel), !rewarded);
  }
}

TEST_F(LootBox, AChestPaidForButCutOffByAQuitOpensWhenThePanelComesBack) {
  const std::vector<LootReward> twoDiamonds = {{"2 الماس", Diamonds, 2, nullptr, 1}};
  Open(twoDiamonds, true);
  // Exactly the price in diamonds, so the balance drops to 0 and the 2 found later can only have
  // come from the chest.
  PlayerXPManager::Instance->diamonds = 5;
  box->TryOpen(LootBoxManager::OpenMethod::Diamonds);
  // The wait ends before the chest is open, so the price is paid and the reward is not. The
  // restart drops the scene, and what is stored has to bring the chest back.
  player.Wait(0.5F);
  EXPECT_EQ(Prefs::GetInt("Player_Diamonds"), 0);
  player.Restart();
  Open(twoDiamonds, true);
  box->ShowPanel();
  player.Wait(2);
  EXPECT_TRUE(Showing(box->resultPanel));
  EXPECT_EQ(Prefs::GetInt("Player_Diamonds"), 2);
  box->CloseResult();
  // Shows the panel a second time to check that the paid chest was struck off when it opened; if
  // not, it would pay again at each visit.
  box->ShowPanel();
  player.Wait(2);
  EXPECT_FALSE(Showing(box->resultPanel)) << "The chest is paid once";
}

TEST_F(LootBox, AShowThatFailsBringsThePanelBackAndAsksForTheNext) {
  Open();
  Load();
  box->TryOpen(LootBoxManager::OpenMethod::FreeAd);
  EXPECT_FALSE(Showing(box->lootBoxPanel));
  player.ads->FailShow("Broken");
  EXPECT_TRUE(Showing(box->lootBoxPanel));
  EXPECT_EQ(player.Logged("[LootBox] Rewarded show failed: Broken"), 1);
  EXPECT_EQ(Requests(), 2);
  EXPECT_EQ(Prefs::GetInt("LootBox_AdToday"), 0);
  // Waits past the usual delay between an ad and its reward, to show that none follows a failed
  // show.
  player.Wait(1);
  EXPECT_FALSE(Showing(box->resultPanel));
}

TEST_F(LootBox, WithoutAnAdWithinTenSecondsThePanelComesBack) {
  Open();
  box->TryOpen(LootBoxManager::OpenMethod::FreeAd);
  EXPECT_FALSE(Showing(box->lootBoxPanel));
  // The panel stays hidden while an ad is awaited. 9 seconds are within the limit of ten, and 9 +
  // 1.5 = 10.5 are past it.
  player.Wait(9);
  EXPECT_FALSE(Showing(box->lootBoxPanel));
  player.Wait(1.5F);
  EXPECT_TRUE(Showing(box->lootBoxPanel));
  EXPECT_EQ(player.Logged("تبلیغ لود نشد"), 1);
  EXPECT_EQ(Prefs::GetInt("LootBox_AdToday"), 0);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(LootBox, AnAdThatArrivesDuringTheWaitIsShown) {
  Open();
  box->TryOpen(LootBoxManager::OpenMethod::FreeAd);
  player.Wait(3);
  EXPECT_TRUE(Shown().empty());
  // Three seconds into the wait the ad arrives and is shown within two frames, without a second
  // call to TryOpen.
  Load();
  player.Frames(2);
  EXPECT_EQ(Shown().size(), 1U);
}

}  // namespace
}  // namespace Tovra
