/*
 * Fills in the registration form as a player would and follows each attempt from the form's own
 * checks, through the request, to the message shown and the stored id, name and phone. A stored id
 * is the sign of being registered, so after a failed attempt the tests check that none exists. The
 * network is scripted to refuse, fail, stall or send misleading text; clearing the scripts hands
 * requests back to the built-in server, which accepts or refuses by its own rules. Further checks
 * cover the top bar and a profile card that was opened before signing up.
 */
#include "services/online_support.h"
#include "services/player_profile.h"
#include "services/profile_prefs.h"
#include "support/player.h"

namespace Tovra {
namespace {

const std::string kName = "علی\u200cرضا";

TEST(Registration, APlayerSignsUpWithAPersianNameAndSeesItOnTheProfileCard) {
  Player player;
  player.Open("Garage");
  player.ClosePromptsUntil("ثبت\u200cنام");
  player.Look("registration");

  // One case for each check made before sending: an empty name, an empty phone, a name of two
  // characters once trimmed, and a phone of six characters where seven are needed.
  const struct {
    std::string name, phone, message;
  } refused[] = {
      {"  ", "09120000000", "لطفاً نام را وارد کنید."},
      {kName, "   ", "لطفاً شماره تلفن را وارد کنید."},
      {" ab ", "09120000000", "نام باید حداقل 3 کاراکتر باشد."},
      {kName, "091234", "شماره تلفن معتبر نیست."},
  };
  for (const auto& attempt : refused) {
    player.Type("RegisterName", attempt.name);
    player.Type("RegisterPhone", attempt.phone);
    player.Tap("ثبت\u200cنام", "بعداً");
    EXPECT_TRUE(player.Sees(attempt.message)) << attempt.message;
  }
  // All four attempts were stopped by the form, so the first request counted below is the one with
  // the letters as its phone.
  EXPECT_TRUE(player.network->Sent("/register_user.php").empty());

  player.Type("RegisterName", "  " + kName + " ");
  player.Type("RegisterPhone", "abcdefg");  // any seven characters pass the game's checks, and the server says why not
  player.Tap("ثبت\u200cنام", "بعداً");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("شماره تلفن باید ۷ تا ۱۵ رقم باشد."); }));
  EXPECT_EQ(player.network->Sent("/register_user.php").size(), 1U);
  player.Look("registration_phone_refused");
  EXPECT_FALSE(Prefs::Has(ProfilePrefs::USER_ID));
  player.Type("RegisterPhone", "۰۹۱۲۱۲۳۴۵۶۷");
  player.Tap("ثبت\u200cنام", "بعداً");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("ثبت\u200cنام با موفقیت انجام شد."); }));
  EXPECT_EQ(Prefs::GetString(ProfilePrefs::USER_NAME), kName);
  // The Persian digits are stored as typed, not turned into ASCII digits.
  EXPECT_EQ(Prefs::GetString(ProfilePrefs::USER_PHONE), "۰۹۱۲۱۲۳۴۵۶۷");
  EXPECT_THAT(Prefs::GetString(ProfilePrefs::USER_ID), testing::MatchesRegex("[0-9a-f-]{36}"));
  player.Wait(1.2F);
  player.ClosePrompts();

  player.Tap("Profile");
  EXPECT_TRUE(player.Sees(kName));
  EXPECT_TRUE(player.Sees("۰۹۱۲۱۲۳۴۵۶۷"));
  player.Look("profile");
}

TEST(Registration, ARefusalShowsTheServersReasonAndEachAttemptSendsANewId) {
  Player player;
  player.Open("Garage");
  player.ClosePromptsUntil("ثبت\u200cنام");
  player.network->Reply("/register_user.php", "{\"success\":false,\"message\":\"not ok\"}");
  player.Type("RegisterName", kName);
  player.Type("RegisterPhone", "09120000000");
  player.Tap("ثبت\u200cنام", "بعداً");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("ثبت\u200cنام ناموفق بود: "); }));
  EXPECT_FALSE(Prefs::Has(ProfilePrefs::USER_ID));

  player.network->Fail("/register_user.php");
  player.Tap("ثبت\u200cنام", "بعداً");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("خطا در ارتباط با سرور."); }));
  EXPECT_FALSE(Prefs::Has(ProfilePrefs::USER_ID));

  // The built-in server accepts it.
  player.network->ClearScripts();
  // Prepares the third attempt: with an empty string stored, the key exists, yet the sign-up must
  // still go ahead and send an id of its own.
  Prefs::SetString(ProfilePrefs::USER_ID, "");  // an empty id counts as none
  player.Tap("ثبت\u200cنام", "بعداً");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("با موفقیت"); }));

  const auto sent = player.network->Sent("/register_user.php");
  ASSERT_EQ(sent.size(), 3U);
  std::set<std::string> ids;
  // The first field of the form body carries the id. Three requests were sent, one refused, one
  // failed and one accepted, so a set of three means that no id was used twice.
  for (const auto& request : sent) ids.insert(Split(request->requestBody, '&').front());
  EXPECT_EQ(ids.size(), 3U);
}

TEST(Registration, TheNewNameShowsAtOnceInTheTopBarAndOnAProfileCardOpenedBefore) {
  Player player;
  player.OpenGarage();
  EXPECT_TRUE(player.Sees("Guest"));
  player.Tap("Profile");
  // The reference is held across the whole registration on purpose: the checks after it show that
  // this same card object is updated, not merely a newly built one.
  const UserProfileUI& card = *Find<UserProfileUI>();
  EXPECT_EQ(card.userNameText->text, "کاربر");
  EXPECT_EQ(card.userIDText->text, "0000");

  // Two buttons bear this caption, so the second text tells them apart: here the one that leads to
  // the form, further down the one that sends it.
  player.Tap("ثبت‌نام", "تبلیغات");
  player.Type("RegisterName", kName);
  player.Type("RegisterPhone", "09120000000");
  player.Tap("ثبت‌نام", "بعداً");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("ثبت‌نام با موفقیت انجام شد."); }));
  player.Wait(1.2F);
  EXPECT_FALSE(player.Sees("Guest"));
  EXPECT_TRUE(player.Sees(kName)) << "the top bar";

  player.Tap("Profile");
  EXPECT_EQ(card.userNameText->text, kName);
  EXPECT_EQ(card.userIDText->text, Prefs::GetString(ProfilePrefs::USER_ID));
  EXPECT_EQ(card.userPhoneText->text, "09120000000");
  EXPECT_EQ(card.licenseNameText->text, "نام و نام خانوادگی : " + kName);
  // The edit field has to follow the new name too; with the old text left in it, pressing save
  // would send that text as the name.
  EXPECT_EQ(Find<EditProfileManager>()->nameInput->Text(), kName) << "a save now would keep the name";
}

TEST(Registration, AReplyThatOnlyLooksLikeAnAcceptanceRegistersNobody) {
  Player player;
  player.Open("Garage");
  player.ClosePromptsUntil("ثبت‌نام");
  player.Type("RegisterName", kName);
  player.Type("RegisterPhone", "09120000000");
  // Each reply contains a word that a plain text search could take for acceptance: "success"
  // beside false, or "ok" within "not ok", "looking", "token", "broken" and "look". Some are cut
  // short, are HTML, or start with a byte order mark, so neither a search nor a failed parse may
  // count as a yes.
  for (const std::string reply :
       {"{\"success\":false,\"error\":\"name_tak", "{\"success\":false,\"error\":\"not ok\"}",
        "<html><title>502 Bad Gateway</title><p>The page you are looking for is not here.</p></html>",
        "Error: session token broken", "\xEF\xBB\xBF{\"success\":false,\"error\":\"taken\"}",
        "\xEF\xBB\xBF<html><p>Take a look later.</p></html>", "\xFF\xFEsuccess"}) {
    player.network->Reply("/register_user.php", reply);
    player.Tap("ثبت‌نام", "بعداً");
    ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("ثبت‌نام ناموفق بود: "); })) << reply;
    EXPECT_FALSE(Prefs::Has(ProfilePrefs::USER_ID)) << reply;
  }
}

TEST(Registration, AServerThatStallsForThirtySecondsFailsAndThePlayerMayTryAgain) {
  Player player;
  player.Open("Garage");
  player.ClosePromptsUntil("ثبت‌نام");
  player.network->Hang("/register_user.php");
  player.Type("RegisterName", kName);
  player.Type("RegisterPhone", "09120000000");
  player.Tap("ثبت‌نام", "بعداً");
  // The two waits stand on either side of the thirty-second limit: at 29 seconds the form still
  // reports progress and its button is blocked, at 31 the attempt has failed.
  player.Wait(29);
  EXPECT_TRUE(player.Sees("در حال ثبت‌نام..."));
  EXPECT_FALSE(player.CanTap("ثبت‌نام", "بعداً"));
  player.Wait(2);
  EXPECT_TRUE(player.Sees("خطا در ارتباط با سرور."));
  EXPECT_FALSE(Prefs::Has(ProfilePrefs::USER_ID));

  player.network->ClearScripts();
  player.Tap("ثبت‌نام", "بعداً");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("ثبت‌نام با موفقیت انجام شد."); }));
}

// Another player holds the name written with one letter for alef and madda; the same name typed with alef and a
// madda mark is that name. The phone in Arabic-Indic digits is a phone.
TEST(Registration, ANameThatReadsAsAnotherPlayersIsRefusedWithTheServersReason) {
  Player player;
  player.Open("Garage");
  player.ClosePromptsUntil("ثبت\u200cنام");
  // Registers the other player straight with the server, bypassing the form, so that this player's
  // own stored data stays empty.
  ASSERT_EQ(CallServer(player, "/register_user.php",
                       {{"player_id", "00000000-0000-4000-8000-000000000001"},
                        {"player_name", "\u0622\u0631\u0634"},
                        {"phone", "09120000000"}}),
            "success");
  // U+0627 followed by U+0653 is the decomposed form of U+0622. The strings differ byte for byte,
  // so the refusal depends on the server comparing names in a normalised form.
  player.Type("RegisterName", "\u0627\u0653\u0631\u0634");
  player.Type("RegisterPhone", "\u0660\u0669\u0661\u0662\u0661\u0662\u0663\u0664\u0665\u0666\u0667");
  player.Tap("ثبت\u200cنام", "بعداً");
  ASSERT_TRUE(player.WaitUntil([&] {
    return player.Sees("ثبت\u200cنام ناموفق بود: این نام را بازیکن دیگری گرفته است؛ نام دیگری انتخاب کنید.");
  }));
  player.Look("registration_name_taken");
  EXPECT_FALSE(Prefs::Has(ProfilePrefs::USER_ID));

  // Only the name is typed again; the phone from the refused attempt is still in the form, and the
  // last check finds it stored digit for digit.
  player.Type("RegisterName", "\u0622\u0631\u0645\u0627\u0646");
  player.Tap("ثبت\u200cنام", "بعداً");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("ثبت\u200cنام با موفقیت انجام شد."); }));
  EXPECT_EQ(Prefs::GetString(ProfilePrefs::USER_PHONE),
            "\u0660\u0669\u0661\u0662\u0661\u0662\u0663\u0664\u0665\u0666\u0667");
}

}  // namespace
}  // namespace Tovra
