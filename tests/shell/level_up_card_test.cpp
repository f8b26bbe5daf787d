/*
 * Measures how long a new level can be read on the level card, once behind a drive's result and ad
 * and once in the middle of a drive. Both tests bring about level 2 and then hand over to one
 * sampling loop. That loop steps the frames, closes the ads itself and adds up the game time in
 * which nothing covers the card.
 */
#include "driving/drive_record.h"
#include "services/ad_placements.h"
#include "shell/level_up_popup.h"
#include "shell/player_xp_manager.h"
#include "support/player.h"

namespace Tovra {
namespace {

constexpr const char* kCard = "سطح تازه!";

// Watches the level card for that long, closing each full-screen ad after three seconds, and tells for how many
// game seconds the player saw the card's new level with nothing in front of it.
float SecondsTheNewLevelIsSeen(Player& player, int level, float seconds) {
  float seen = 0, adFor = 0;
  size_t shows = player.ads->shows.size();
  bool adUp = false;
  for (float waited = 0; waited < seconds; waited += Time::Delta()) {
    player.Frames();
    // A longer list of shows means that an ad opened in this frame, so its three seconds start
    // anew.
    if (player.ads->shows.size() > shows) shows = player.ads->shows.size(), adUp = true, adFor = 0;
    if (adUp && (adFor += Time::RealDelta()) >= 3) {
      player.ads->Impression();
      player.ads->Close(AdCompletion::Completed);
      adUp = false;
    }
    const LevelUpPopup* card = Find<LevelUpPopup>();
    if (!adUp && card && card->levelText && card->levelText->text == std::to_string(level) && player.Sees(kCard)) {
      seen += Time::Delta();
    }
  }
  return seen;
}

TEST(LevelUpCard, IsSeenToItsEndAfterTheDriveResultAndTheAdThatFollowsIt) {
  Player player;
  player.ads->fills = true;
  // Level 1 takes 250 points, so a single point from the drive brings level 2 and with it the
  // card.
  Prefs::SetInt(PlayerXPManager::kXPKey, 249);
  player.OpenGarage();
  player.DriveDowntownAndBack(10);
  Find<AdiveryInterstitialManager>()->showChance = 1;
  ASSERT_EQ(Prefs::GetInt(PlayerXPManager::kLevelKey), 2);
  player.ClosePromptsUntil("دریفت کل");
  const size_t shows = player.ads->shows.size();
  player.Tap("باشه");
  EXPECT_GT(SecondsTheNewLevelIsSeen(player, 2, 12), 1.4F);
  EXPECT_GT(player.ads->shows.size(), shows) << "the full-screen ad came back from the drive";
}

TEST(LevelUpCard, IsSeenToItsEndInADrive) {
  Player player;
  player.OpenGarage();
  player.GoTo("مرکز شهر", "City");
  player.Hold(Control::Throttle, 3);
  ASSERT_TRUE(PlayerXPManager::Instance);
  PlayerXPManager::Instance->AddXP(PlayerXPManager::Instance->xpForNextLevel);
  EXPECT_GT(SecondsTheNewLevelIsSeen(player, 2, 6), 1.4F);
}

}  // namespace
}  // namespace Tovra
