/*
 * Drives the profile card through a simulated player who taps, types and waits, then compares what
 * is on screen with what is stored. Saving a name goes through the server, so the tests wait for a
 * log line before they read the stored name and avatar. Scripted replies stand in for the server's
 * refusal and for a request that hangs. The remaining tests set or wipe stored values and check
 * play time, the licence and the first launch after a wipe.
 */
#include "content/online/online_screens.h"
#include "platform/device/app.h"
#include "services/green_coin_manager.h"
#include "services/online_support.h"
#include "services/player_profile.h"

namespace Tovra {
namespace {

const std::string kId = "6f1c2a9e-3b4d-4c5e-8f70-1a2b3c4d5e6f";

TEST(Profile, ANameTheServerAcceptsIsStoredWithTheChosenAvatar) {
  Player player;
  SignUp(player, kId, "Drifter");
  player.OpenGarage();
  player.Tap("Profile");
  EXPECT_TRUE(player.Sees("0 ساعت و 0 دقیقه"));
  EXPECT_TRUE(player.Sees("هنوز گواهینامه نداری"));

  player.Tap("Avatar3");
  // The spaces do not count towards the minimum of three: four characters are typed, two remain
  // after trimming, and the name is refused.
  player.Type("ProfileName", " ab ");
  player.Tap("ذخیره");
  player.Frames(3);
  EXPECT_EQ(player.Logged("اسم کوتاهه"), 1);
  EXPECT_TRUE(player.Sees("نام باید دست\u200cکم ۳ حرف باشد")) << "the player is told too";

  player.Type("ProfileName", "  Sideways ");
  player.Tap("ذخیره");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Logged("پروفایل آپدیت شد") == 1; }));
  EXPECT_EQ(Prefs::GetString("player_name"), "Sideways");
  // The stored avatar is an index from zero, so Avatar3 is kept as 2 and matches
  // AvatarPictures()[2].
  EXPECT_EQ(Prefs::GetInt("PROFILE_AVATAR"), 2);
  EXPECT_TRUE(player.Sees("Sideways")) << "the name in the top bar follows";
  player.Frames(2);
  EXPECT_TRUE(player.Sees("پروفایل ذخیره شد"));
  player.Frames(2);
  EXPECT_EQ(FindObject("Profile")->GetInChildren<Image>()->picture, AvatarPictures()[2]);
  const UserProfileUI& card = *Find<UserProfileUI>();
  EXPECT_EQ(card.userNameText->text, "Sideways") << "the open card follows too";
  EXPECT_EQ(card.licenseNameText->text, "نام و نام خانوادگی : Sideways");
  EXPECT_EQ(card.profileImage->picture, AvatarPictures()[2]);

  // Refused by the server: nothing is stored, and the avatar picked meanwhile is not kept either.
  player.Tap("Avatar5");
  player.network->Reply("/update_name.php", "{\"success\":false,\"error\":\"name taken\"}");
  player.Tap("ذخیره");
  player.Frames(3);
  EXPECT_EQ(player.Logged("خطا سمت سرور : "), 1);
  EXPECT_EQ(Prefs::GetInt("PROFILE_AVATAR"), 2);
  EXPECT_TRUE(player.Sees("ذخیره نشد"));
  player.Look("profile_edited");

  // Closing the screen cuts off a request that hangs; the next save is sent all the same.
  player.network->Hang("/update_name.php");
  player.Tap("ذخیره");
  player.Frames(3);
  player.Press(Key::Escape);
  player.Tap("Profile");
  // The hanging script has to go before the next save, or that request would hang as well. The log
  // count then reaches 2: one from the first save, one from this, none from the refused save.
  player.network->ClearScripts();
  player.Tap("ذخیره");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Logged("پروفایل آپدیت شد") == 2; }));
}

TEST(Profile, BeforeRegisteringASaveSaysToRegisterFirst) {
  Player player;
  player.OpenGarage();
  player.Tap("Profile");
  player.Type("ProfileName", "Sideways");
  player.Tap("ذخیره");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Logged("خطا سمت سرور : ") == 1; }));
  player.Frames(2);
  EXPECT_TRUE(player.Sees("برای تغییر نام، اول ثبت\u200cنام کن"));
  EXPECT_FALSE(Prefs::Has("player_name"));
}

TEST(Profile, TheCardShowsPlayTimeAndTheLicenceAsStored) {
  const struct {
    float seconds;
    int licence;
    std::string time;
    bool licensed;
  } cases[] = {{3725, 1, "1 ساعت و 2 دقیقه", true},
               {59.9F, 2, "0 ساعت و 0 دقیقه", false},
               {3e38F, 0, "27777777882 ساعت و 27 دقیقه", false}};  // a damaged value stops at its ceiling
  // 3725 seconds are one hour and 125 seconds, shown as 1 and 2; 59.9 seconds show no full minute.
  // The third text matches 1e14 seconds held as a float, 100000000376832, which is 27777777882
  // hours, 27 minutes and 12 seconds. Only a stored licence of 1 counts: 2 is treated like 0.
  for (const auto& [seconds, licence, time, licensed] : cases) {
    Player player;
    Prefs::SetFloat("TOTAL_PLAY_TIME", seconds);
    Prefs::SetInt("HasLicense", licence);
    player.OpenGarage();
    player.Tap("Profile");
    EXPECT_TRUE(player.Sees(time)) << seconds;
    EXPECT_EQ(player.Sees("نام و نام خانوادگی : کاربر"), licensed);
    EXPECT_EQ(player.Sees("هنوز گواهینامه نداری"), !licensed);
  }
}

TEST(Profile, PlayTimeIsWrittenEveryFiveSecondsOfPlay) {
  Player player;
  player.OpenGarage();
  const float before = Prefs::GetFloat("TOTAL_PLAY_TIME");
  player.Wait(4.5F);
  EXPECT_EQ(Prefs::GetFloat("TOTAL_PLAY_TIME"), before);
  // Brings the wait to 5.5 seconds, just past the write that the check at 4.5 seconds must not see
  // yet.
  player.Wait(1);
  EXPECT_GE(Prefs::GetFloat("TOTAL_PLAY_TIME") - before, 5);
}

TEST(Profile, WipingAllDataQuitsAndNothingIsStoredAgainOnTheWayOut) {
  Player player;
  SignUp(player, kId, "Drifter");
  Prefs::SetInt(GreenCoinManager::PREF_TOTAL, 77);
  player.OpenGarage();
  player.Wait(6);  // the play-time and green-coin keys are written meanwhile
  player.Tap("Profile");
  player.Tap("پاک کردن همهٔ داده\u200cها");
  player.Tap("پاک کن");
  player.Frames();
  EXPECT_TRUE(App::State().quitRequested);

  player.Restart();
  for (const char* key :
       {"player_id", "Coins", "GC_Total", "GC_PlaytimeAccum", "TOTAL_PLAY_TIME", "Tapsell_UserConsent"})
    EXPECT_FALSE(Prefs::Has(key)) << key;
  // Open is used here instead of OpenGarage because the first-launch prompts are themselves what
  // is checked.
  player.Open("Garage");
  EXPECT_TRUE(player.Sees("به توورا خوش آمدی!")) << "the next launch is a first launch";
  player.ClosePromptsUntil("با ثبت\u200cنام نامت");
}

}  // namespace
}  // namespace Tovra
