/*
 * Opens a chest for coins, diamonds or a watched ad, then rolls one weighted reward, pays it and
 * shows it. Every way of paying records an owed opening in the preferences before it starts
 * OpenSequence, which takes that debt off again just before it pays the prize. ShowPanel starts
 * the same sequence for a debt left from an earlier run, so a paid chest outlives a quit. The free
 * way runs through the `rewarded` placement, whose hooks bring control back here once the ad is
 * judged. The daily ad count belongs to a stored date, so the date is checked before an opening is
 * allowed.
 */
#include "services/loot_box_manager.h"

#include "platform/core/random.h"
#include "platform/storage/played_days.h"
#include "platform/storage/prefs.h"
#include "shell/achievement_manager.h"
#include "shell/coin_manager.h"
#include "shell/player_xp_manager.h"

namespace Tovra {

// The weights add up to 100, so they read as percentages: coins come up 45 times in 100, cosmetic
// items 53 and diamonds 2. In a cosmetic row the third value is the item's number, not a quantity.
std::vector<LootReward> LootBoxManager::DefaultRewards() {
  using enum LootRewardType;
  return {{"100 سکه", Coins, 100, nullptr, 20},          {"200 سکه", Coins, 200, nullptr, 15},
          {"300 سکه", Coins, 300, nullptr, 10},          {"رنگ بدنه", CosmeticItem, 1, nullptr, 20},
          {"رینگ معمولی", CosmeticItem, 2, nullptr, 15}, {"استیکر", CosmeticItem, 3, nullptr, 10},
          {"اسپویلر", CosmeticItem, 4, nullptr, 5},      {"نئون زیر ماشین", CosmeticItem, 5, nullptr, 3},
          {"2 الماس", Diamonds, 2, nullptr, 2}};
}

LootBoxManager::LootBoxManager() {
  rewarded.lines = {.ready = "[LootBox] ✅ تبلیغ تپسل آماده شد",
                    .requestFailed = "[LootBox] ⚠️ خطای درخواست تبلیغ تپسل: ",
                    .impression = "[LootBox] Rewarded impression",
                    .clicked = "[LootBox] Rewarded clicked",
                    .rewarded = "[LootBox] ✅ OnRewarded دریافت شد",
                    .closed = "[LootBox] Rewarded closed: ",
                    .showFailed = "[LootBox] Rewarded show failed: "};
  // The hooks left out here stay empty, and the placement skips an empty hook.
  rewarded.hooks = {.refresh = [this] { RefreshUI(); },
                    .prepare = [this] { RefreshUI(); },
                    .earned =
                        [this] {
                          // The count rises here and not when the ad starts, so an ad left early
                          // does not use up the day's free opening. The count and the debt then
                          // share one save.
                          Prefs::SetInt(kAdTodayKey, GetAdsUsedToday() + 1);
                          OweOpening();
                          Prefs::Save();
                          RefreshNotificationBadge();
                          // Should a chest already be opening, the sequence returns at once and
                          // the debt waits for the next ShowPanel.
                          Start(OpenSequence());
                          Log::Info("[LootBox] ✅ تبلیغ کامل دیده شد؛ صندوقچه باز می\u200cشود");
                        },
                    .notEarned =
                        [this] {
                          Log::Info("[LootBox] ❌ تبلیغ کامل دیده نشد؛ صندوقچه باز نمی\u200cشود.");
                          // TryOpen hid the panel before the ad, so an unfinished ad has to bring
                          // it back.
                          ShowPanel();
                        },
                    .failed =
                        [this] {
                          ShowPanel();
                          RefreshUI();
                        }};
}

void LootBoxManager::OnStart() {
  SetActive(lootBoxPanel, false);
  SetActive(resultPanel, false);
  if (rewards.empty()) SetupDefaultRewards();
  if (openWithCoinsButton) openWithCoinsButton->onClick.Add(this, [this] { TryOpen(OpenMethod::Coins); });
  if (openWithDiamondsButton) openWithDiamondsButton->onClick.Add(this, [this] { TryOpen(OpenMethod::Diamonds); });
  if (openFreeAdButton) openFreeAdButton->onClick.Add(this, [this] { TryOpen(OpenMethod::FreeAd); });
  if (resultCloseButton) resultCloseButton->onClick.Add(this, &LootBoxManager::CloseResult);
  // Runs before the badge is drawn, because the badge reads the count and a count from an earlier
  // day would keep it dark.
  ResetAdCountIfNeeded();
  RefreshNotificationBadge();
  SetupTapsell();
}

void LootBoxManager::SetupTapsell() {
  Log::Info("[LootBox] Tapsell راه\u200cاندازی شد");
  RequestAd();
}

void LootBoxManager::OnDestroy() {
  adWait.Stop();
  // This name is a reference into the placement, so clearing it also keeps the placement from
  // calling the earned or notEarned hook for a show still unsettled.
  waitingForLootBoxReward = false;
  isOpening = false;
}

// Writes nothing while the stored day is not before today, so it can be called before any use of
// the count without costing a save. On a new day the date and the zero count go out together.
void LootBoxManager::ResetAdCountIfNeeded() const {
  if (!PlayedDays::IsBeforeToday(Prefs::GetString(kAdDateKey))) return;
  Prefs::SetString(kAdDateKey, PlayedDays::Today());
  Prefs::SetInt(kAdTodayKey, 0);
  Prefs::Save();
}

// A damaged count below 0 counts as none used, and never overflows the openings that are left.
int LootBoxManager::GetAdsUsedToday() const { return Prefs::GetCount(kAdTodayKey, 0, Prefs::kMostCount); }

void LootBoxManager::RefreshNotificationBadge() const {
  if (!adNotificationBadge) return;
  const bool shown = GetAdsUsedToday() < freeOpensPerDay;
  SetActive(adNotificationBadge, shown);
  Log::Info(std::string("[LootBox] 🔵 نوتیفیکیشن: ") + (shown ? "روشن" : "خاموش"));
}

void LootBoxManager::ShowPanel() {
  // Comes first because RefreshUI works out the free openings left from the count this may reset.
  ResetAdCountIfNeeded();
  RefreshUI();
  SetActive(lootBoxPanel, true);
  // A chest paid for but cut off before it paid, by a quit or a crash, opens now.
  if (!isOpening && GetUnopened() > 0) Start(OpenSequence());
}

int LootBoxManager::GetUnopened() { return Prefs::GetCount(kUnopenedKey, 0, Prefs::kMostCount); }

// Leaves saving to the caller. The addition saturates, so a count at its top stays there instead
// of wrapping to a negative one.
void LootBoxManager::OweOpening() { Prefs::SetInt(kUnopenedKey, SaturatingAdd(GetUnopened(), 1)); }

void LootBoxManager::RefreshUI() {
  SetText(coinPriceText, Format("{0:N0} سکه", coinPrice));
  SetText(diamondPriceText, Format("{0} 💎", diamondPrice));
  SetText(playerCoinsText, CoinManager::Instance ? Format("{0:N0} سکه", CoinManager::Instance->GetCoins()) : " سکه");
  if (PlayerXPManager::Instance) SetText(playerDiamondsText, Format("{0} 💎", PlayerXPManager::Instance->diamonds));
  // Can fall below 0, for example 1 allowed less 2 used gives -1, which is why the tests below use
  // `<= 0` and not `== 0`.
  const int left = freeOpensPerDay - GetAdsUsedToday();
  SetText(freeAdText, left <= 0 ? "امروز استفاده شد، فردا بیا!" : Format("رایگان با تبلیغ ({0} بار)", left));
  if (!openFreeAdButton) return;
  // Stays pressable with no ad loaded, since TryOpen then requests one and waits for it.
  openFreeAdButton->interactable = left > 0;
  if (Label* caption = openFreeAdButton->object->GetInChildren<Label>(Search::All)) {
    caption->text = left <= 0 ? "فردا برگرد!" : adReady ? "📺 تبلیغ رایگان" : "دیدن تبلیغ";
  }
}

void LootBoxManager::TryOpen(OpenMethod method) {
  // A second opening while one runs would be charged and then give nothing.
  if (isOpening) return Log::Warning("[LootBox] صندوقچه در حال باز شدن است");
  switch (method) {
    case OpenMethod::Coins:
      // The charge comes first and the debt is recorded only if it went through, so a refusal
      // leaves nothing to take back.
      if (CoinManager::Instance && CoinManager::Instance->SpendCoins(coinPrice)) {
        OweOpening();
        Prefs::Save();
        Start(OpenSequence());
      } else {
        SetActive(notEnoughCoinsPanel, true);
      }
      return;
    case OpenMethod::Diamonds:
      // The debt is set first, so that the save that takes the diamonds keeps it too.
      OweOpening();
      if (PlayerXPManager::Instance && PlayerXPManager::Instance->SpendDiamonds(diamondPrice)) {
        Start(OpenSequence());
      } else {
        // Takes back the debt set above, since nothing was charged; left standing, it would open a
        // free chest at the next ShowPanel.
        Prefs::SetInt(kUnopenedKey, GetUnopened() - 1);
        SetActive(notEnoughDiamondsPanel, true);
      }
      return;
    case OpenMethod::FreeAd:
      // The day may have changed while the panel stood open, so the count is brought up to date
      // before it is judged.
      ResetAdCountIfNeeded();
      if (GetAdsUsedToday() >= freeOpensPerDay) return SetActive(noAdAvailablePanel, true);
      HidePanel();
      if (IsAdReady()) return ShowAd("[LootBox] 📺 تبلیغ لوت\u200cباکس نمایش داده شد");
      adReady = false;
      waitingForLootBoxReward = false;
      RequestAd();
      // Ends the wait of an earlier press, so that two waits cannot both react to the same ad.
      adWait.Stop();
      adWait = Start(WaitForAd());
      Log::Info("[LootBox] ⏳ تبلیغ در حال لود...");
      return;
  }
}

// Looks at the flag once a frame until the placement's success callback sets it or kAdWaitSeconds
// have passed. The loop can end for either reason, so readiness is tested again afterwards; on a
// timeout the hidden panel returns.
Routine LootBoxManager::WaitForAd() {
  float waited = 0;
  while (!adReady && waited < kAdWaitSeconds) {
    co_await NextFrame();
    waited += Time::Delta();
  }
  if (IsAdReady()) {
    ShowAd("[LootBox] 📺 تبلیغ لوت\u200cباکس نمایش داده شد (بعد از لود)");
    co_return;
  }
  waitingForLootBoxReward = false;
  Log::Warning("[LootBox] ⚠️ تبلیغ لود نشد");
  ShowPanel();
}

void LootBoxManager::RequestAd() {
  // Copied at each call, so a changed zone takes effect with the next request made from here.
  // Requests the placement makes by itself reuse the last copy.
  rewarded.zoneId = rewardedZoneId;
  rewarded.Request();
}

void LootBoxManager::ShowAd(const std::string& line) {
  if (rewardedAdId.empty()) return RequestAd();
  Log::Info(line);
  rewarded.Show();
}

// Holds isOpening from here to the end, across the wait for the animation. TryOpen and ShowPanel
// test that flag, so neither starts a second chest in the meantime.
Routine LootBoxManager::OpenSequence() {
  if (isOpening) co_return;
  isOpening = true;
  HidePanel();
  if (audioSource && openSound) audioSource->PlayOnce(openSound);
  if (chestAnimator) {
    chestAnimator->SetTrigger(openAnimTrigger);
    // The debt still stands during this wait, so a quit while the chest plays is made good by a
    // later ShowPanel. Without an animator the prize follows at once.
    co_await Seconds(animWaitSeconds);
  }
  const LootReward reward = RollReward();
  Prefs::SetInt(kUnopenedKey, GetUnopened() - 1);  // saved with the prize
  GiveReward(reward);
  ShowResult(reward);
  if (AchievementManager* registry = AchievementManager::Instance) {
    registry->UnlockAchievement("first_lootbox");
    registry->IncrementCounter("lootbox_10", 1);
  }
  Log::Info("[LootBox] 🎁 جایزه: " + reward.label);
  isOpening = false;
}

// Walks the running sum of the weights until it reaches `r`. With the default rows the sums begin
// 20, 35, 45, so 40 lands on row 2, and exactly 20 still belongs to row 0. A roll above the whole
// sum falls back to row 0, so the table must have at least one row.
size_t LootBoxManager::RowAt(const std::vector<LootReward>& table, float r) {
  float sum = 0;
  for (size_t row = 0; row < table.size(); ++row) {
    sum += table[row].chance;
    if (r <= sum) return row;
  }
  return 0;
}

// Rolls between 0 and the actual sum of the weights, so edited weights need not add up to 100. The
// result refers into `rewards`; OpenSequence keeps a copy of it.
const LootReward& LootBoxManager::RollReward() {
  if (rewards.empty()) SetupDefaultRewards();
  float total = 0;
  for (const LootReward& reward : rewards) total += reward.chance;
  // With no positive total there is no range to roll in, so the first row wins.
  if (total <= 0) {
    Log::Warning("[LootBox] مجموع شانس جوایز صفر است؛ جایزه اول انتخاب شد.");
    return rewards.front();
  }
  return rewards[RowAt(rewards, Random().Range(0, total))];
}

// The closing save also stores the debt that OpenSequence has just lowered.
void LootBoxManager::GiveReward(const LootReward& reward) const {
  switch (reward.type) {
    case LootRewardType::Coins:
      if (CoinManager::Instance) CoinManager::Instance->AddCoins(reward.amount);
      break;
    case LootRewardType::Diamonds:
      if (PlayerXPManager::Instance) PlayerXPManager::Instance->AddDiamonds(reward.amount);
      break;
    case LootRewardType::XP:
      if (PlayerXPManager::Instance) PlayerXPManager::Instance->AddXP(reward.amount);
      break;
    // The amount picks the key here: item 4 sets LootItem_4 to 1, and winning it again writes the
    // same value.
    case LootRewardType::CosmeticItem:
      // Nothing in the game reads these yet: the win is only recorded.
      Prefs::SetInt(Format("LootItem_{0}", reward.amount), 1);
      Log::Info("[LootBox] 🎨 آیتم آنلاک شد: " + reward.label);
      break;
  }
  // The price was taken before the chest opened; the prize reaches the disk now, whoever paid it.
  Prefs::Save();
}

void LootBoxManager::ShowResult(const LootReward& reward) const {
  if (!resultPanel) {
    return Log::Warning("[LootBox] پنل نتیجه وصل نیست؛ جایزه داده شد ولی نمایش داده نمی\u200cشود.");
  }
  // A reward without an icon, as in the default rows, leaves the current picture in place.
  if (resultIcon && reward.icon) resultIcon->picture = reward.icon;
  SetText(resultLabel, reward.label);
  SetText(resultAmountText,
          reward.type == LootRewardType::CosmeticItem ? "آیتم جدید آنلاک شد! 🎨" : Format("+ {0}", reward.amount));
  SetActive(resultPanel, true);
}

}  // namespace Tovra
