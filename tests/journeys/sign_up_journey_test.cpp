// A player who saved green coins before registering: the withdrawal is refused, the sign-up from the profile, an
// avatar and a new name, and the wallet opened right after, over and over, with the game kept running in between.
// TOVRA_JOURNEY_ROUNDS asks for more rounds than the few that run with every test run.
#include "content/online/online_screens.h"
#include "services/green_coin_manager.h"
#include "services/online_support.h"
#include "services/player_profile.h"
#include "support/player.h"

namespace Tovra {
namespace {

const std::string kUnregistered = "هنوز ثبت\u200cنام نکرده\u200cای";

int RoundsFromEnvironment(int fallback) {
  const char* text = std::getenv("TOVRA_JOURNEY_ROUNDS");
  const std::optional<int64_t> rounds = text ? ParseInt(text) : std::nullopt;
  return rounds && *rounds > 0 ? int(*rounds) : fallback;
}

// Escape until the garage shows with nothing open over it.
void BackToGarage(Player& player) {
  for (int i = 0; i < 8 && !player.CanTap("سکهٔ سبز"); ++i) player.Press(Key::Escape);
  ASSERT_TRUE(player.CanTap("سکهٔ سبز")) << "the garage's rail is covered";
}

void Withdraw(Player& player) {
  player.Tap("سکهٔ سبز");
  player.Tap("💸 برداشت");
  EXPECT_TRUE(player.Sees(Format("موجودی: {0:N0} 🟢", GreenCoinManager::GetTotalCoins())));
  player.Tap("ثبت درخواست");
}

// Renames in the profile with the avatar at `avatar`, and closes the profile at once, as the player did.
void Rename(Player& player, const std::string& name, int avatar) {
  player.Tap("Profile");
  player.Tap(Format("Avatar{0}", avatar + 1));
  player.Type("ProfileName", name);
  const int saved = player.Logged("پروفایل آپدیت شد");
  player.Tap("ذخیره");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Logged("پروفایل آپدیت شد") > saved; }));
  EXPECT_EQ(Prefs::GetString("player_name"), name);
  EXPECT_EQ(Prefs::GetInt("PROFILE_AVATAR"), avatar);
  player.Frames(2);
  EXPECT_TRUE(player.Sees("پروفایل ذخیره شد"));
  player.Press(Key::Escape);
}

struct Play {
  const char* name;
  PlayerOptions options;
  int rounds;
};

class SignUpJourney : public testing::TestWithParam<Play> {};

// Drawn as the window draws, every frame, the pictures and texts made for the new name and avatar are drawn too.
INSTANTIATE_TEST_SUITE_P(Plays, SignUpJourney,
                         testing::Values(Play{"Undrawn", {}, 3},
                                         Play{"Drawn", {.draws = true, .drawsEachFrame = true, .frameRate = 10}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SignUpJourney, AWithdrawalRefusedBeforeRegisteringThenASignUpAndRenamesWithTheWalletOpenAfterEach) {
  const int rounds = RoundsFromEnvironment(GetParam().rounds);
  Player player(GetParam().options);
  player.OpenGarage();
  Prefs::SetInt(GreenCoinManager::PREF_TOTAL, 10000);
  player.Restart();
  player.WaitForScene("Garage");
  player.ClosePrompts();
  ASSERT_FALSE(Prefs::Has("player_id"));

  // Unregistered, the withdrawal is refused and the coins stay.
  Withdraw(player);
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees(kUnregistered); }));
  EXPECT_EQ(GreenCoinManager::GetTotalCoins(), 10000);
  BackToGarage(player);

  // The sign-up, from the profile's own button.
  player.Tap("Profile");
  player.Tap("ثبت\u200cنام", "تبلیغات");
  player.Type("RegisterName", "Drifter");
  player.Type("RegisterPhone", "09121234567");
  player.Tap("ثبت\u200cنام", "بعداً");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("ثبت\u200cنام با موفقیت انجام شد."); }));
  EXPECT_THAT(Prefs::GetString("player_id"), testing::MatchesRegex("[0-9a-f-]{36}"));
  player.Wait(1.5F);
  BackToGarage(player);

  // Each round: an avatar and a name saved, the profile closed, and the wallet open for a while.
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE(Format("round {0}", round));
    const std::string name = Format("Drifter{0}", round);
    Rename(player, name, round % int(AvatarPictures().size()));
    // Each hour of play pays a few more.
    const int coins = GreenCoinManager::GetTotalCoins();
    EXPECT_GE(coins, 10000) << "nothing was withdrawn";
    player.Tap("سکهٔ سبز");
    EXPECT_TRUE(player.Sees(Format("🟢 {0:N0}", coins)));
    player.Wait(12);
    EXPECT_TRUE(player.Sees(name)) << "the top bar shows the new name";
    BackToGarage(player);
    player.Tap("Profile");
    const UserProfileUI& card = *Find<UserProfileUI>();
    EXPECT_EQ(card.userNameText->text, name);
    EXPECT_EQ(card.profileImage->picture, AvatarPictures()[size_t(round) % AvatarPictures().size()]);
    player.Press(Key::Escape);
  }

  // Registered now, the withdrawal reaches a server that holds none of the coins, and the balance follows it.
  Withdraw(player);
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("سرور به این اندازه سکهٔ سبز به نام تو ندارد"); }));
  ASSERT_TRUE(player.WaitUntil([] { return GreenCoinManager::GetTotalCoins() < 10000; }));
  EXPECT_EQ(ServerCoins(player, Prefs::GetString("player_id")),
            "{\"success\":true,\"coins\":" + std::to_string(GreenCoinManager::GetTotalCoins()) + "}");
  BackToGarage(player);

  // The last name is the one kept.
  player.Restart();
  player.WaitForScene("Garage");
  player.ClosePrompts();
  EXPECT_EQ(Prefs::GetString("player_name"), Format("Drifter{0}", rounds - 1));
  EXPECT_TRUE(player.Sees(Format("Drifter{0}", rounds - 1)));
}

}  // namespace
}  // namespace Tovra
