/*
 * Covers two ways to gain coins from the rewards menu: turning diamonds into coins, and following
 * the game's pages. The exchange is run mostly on a hand-built panel, with stored diamonds going
 * in and the message, its colour and both balances coming out. The follow tests work through the
 * real garage, where a stored mark for each page decides whether a tap still pays, while the link
 * opens regardless as long as there is a network.
 */
#include "services/diamond_exchange_ui.h"
#include "shell/coin_manager.h"
#include "shell/game_links.h"
#include "shell/player_xp_manager.h"
#include "support/player.h"

namespace Tovra {
namespace {

TEST(DiamondExchange, ConvertsATypedNumberOrAllAtTheManagersRate) {
  struct Case {
    std::string name;
    int diamonds;
    std::string typed;  // empty: the convert-all button
    std::string message;
    bool succeeds;
    int diamondsLeft;
    int coinsGained;
  };
  // Each diamond is worth 100 coins, so 5 of 12 leave 7 and bring 500, and all 12 bring 1200. A
  // refused conversion must leave both balances as they were. The digit ۵ has to be read as 5,
  // since players may type on a Persian keyboard.
  const Case cases[] = {
      {"letters", 12, "abc", "لطفاً تعداد الماس معتبر وارد کن.", false, 12, 0},
      {"zero", 12, "0", "لطفاً تعداد الماس معتبر وارد کن.", false, 12, 0},
      {"negative", 12, "-3", "لطفاً تعداد الماس معتبر وارد کن.", false, 12, 0},
      {"more than held", 3, "5", "الماس کافی نیست.", false, 3, 0},
      {"some", 12, "5", "تبدیل با موفقیت انجام شد.", true, 7, 500},
      {"Persian digits", 12, "۵", "تبدیل با موفقیت انجام شد.", true, 7, 500},
      {"all", 12, "", "همه الماس\u200cها با موفقیت تبدیل شدند.", true, 0, 1200},
      {"all of none", 0, "", "هیچ الماسی برای تبدیل نداری.", false, 0, 0},
  };
  for (const Case& test : cases) {
    Player player;
    // The diamonds are stored before the scene is staged, so that the experience manager starts
    // with them.
    Prefs::SetInt("Player_Diamonds", test.diamonds);
    DiamondExchangeUI* exchange = nullptr;
    player.Stage([&] {
      NewObject("Wallet").Add<CoinManager>();
      NewObject("Experience").Add<PlayerXPManager>();
      Object& panel = NewObject("Exchange");
      exchange = &panel.Add<DiamondExchangeUI>();
      exchange->diamondText = panel.AddChild("Diamonds").Add<Label>();
      exchange->messageText = panel.AddChild("Message").Add<Label>();
      exchange->diamondInput = panel.AddChild("Input").Add<TextField>();
    });
    // The wallet keeps its default starting coins here, so the balance is read once the scene is
    // up and only the gain is compared.
    const int coins = Prefs::GetInt("Coins");
    if (test.typed.empty()) {
      exchange->ConvertAll();
    } else {
      exchange->diamondInput->SetText(test.typed);
      exchange->ConvertSome();
    }
    EXPECT_EQ(exchange->messageText->text, test.message) << test.name;
    const Color ink = test.succeeds ? DiamondExchangeUI::kSuccess : DiamondExchangeUI::kError;
    EXPECT_EQ(exchange->messageText->color, ink) << test.name;
    EXPECT_EQ(Prefs::GetInt("Player_Diamonds"), test.diamondsLeft) << test.name;
    EXPECT_EQ(Prefs::GetInt("Coins") - coins, test.coinsGained) << test.name;
    // The message is expected at once, but the diamond label only after frames have run.
    player.Frames();
    EXPECT_EQ(exchange->diamondText->text, std::to_string(test.diamondsLeft)) << test.name;
    if (test.succeeds) {
      EXPECT_EQ(exchange->diamondInput->Text(), "") << test.name;
    }
  }
}

TEST(DiamondExchange, IsReachedFromTheRewardsMenu) {
  Player player;
  Prefs::SetInt("Player_Diamonds", 4);
  player.OpenGarage();
  player.Tap("جایزه\u200cها");
  player.Tap("تبدیل الماس");
  EXPECT_TRUE(player.Sees("هر 1 الماس = 100 سکه"));
  player.Tap("تبدیل همه");
  EXPECT_TRUE(player.Sees("همه الماس\u200cها با موفقیت تبدیل شدند."));
  player.Look("exchange");
}

class FollowRewards : public testing::Test {
 protected:
  // The follow prompt comes after registration's, the ad consent's and the daily reward's.
  void OpenPrompt() {
    player.Open("Garage");
    // Each turn takes the daily reward if it is on offer and then closes the prompt in front.
    // Taking it here keeps it out of the coins that the tests count afterwards. The limit of 12
    // ends the loop when the follow prompt does not come at all, as happens once the four pages
    // are done.
    for (int i = 0; i < 12 && !player.Sees("ما را دنبال کن"); ++i) {
      if (player.CanTap("دریافت جایزه")) player.Tap("دریافت جایزه");
      player.Press(Key::Escape);
    }
  }

  Player player;
};

TEST_F(FollowRewards, EachPagePaysOnceAndOpensEveryTime) {
  OpenPrompt();
  player.Look("follow");
  const int coins = Prefs::GetInt("Coins");
  player.Tap("دنبال کن", "تلگرام");
  // The second tap opens the page again, hence two links, but adds nothing to the 300 coins.
  player.Tap("تلگرام");
  EXPECT_EQ(Prefs::GetInt("Coins"), coins + 300);
  EXPECT_EQ(player.openedLinks, std::vector<std::string>(2, GameLinks::kTelegram));
  EXPECT_EQ(Prefs::GetInt("FollowDone_Telegram"), 1);
  EXPECT_TRUE(player.Sees("انجام شد"));

  player.Restart();
  OpenPrompt();
  EXPECT_TRUE(player.Sees("انجام شد"));
  for (const char* page : {"اینستاگرام", "روبیکا", "یوتیوب"}) player.Tap(page);
  // Counted from before the first tap: 300 for the page done before the restart and 3 * 300 for
  // these.
  EXPECT_EQ(Prefs::GetInt("Coins"), coins + 1200);
  // Every page is the game's own address, kept with its other links.
  EXPECT_THAT(player.openedLinks, testing::ElementsAre(GameLinks::kTelegram, GameLinks::kTelegram,
                                                       GameLinks::kInstagram, GameLinks::kRubika, GameLinks::kYoutube));
  // The fourth page closes the prompt by itself, with no Escape pressed.
  EXPECT_FALSE(player.Sees("ما را دنبال کن"));

  // Once all four are done, the prompt no longer comes, but the page stays in the rewards menu.
  player.Restart();
  OpenPrompt();
  EXPECT_FALSE(player.Sees("ما را دنبال کن"));
  player.ClosePrompts();
  player.Tap("جایزه\u200cها");
  player.Tap("ما را دنبال کن");
  EXPECT_TRUE(player.Sees("یوتیوب"));
}

TEST_F(FollowRewards, OfflineOnlyTheErrorIsShown) {
  OpenPrompt();
  // The network goes only when the prompt is already open, so the check has to be made at the tap.
  player.network->reachable = false;
  const int coins = Prefs::GetInt("Coins");
  player.Tap("تلگرام");
  EXPECT_TRUE(player.Sees("اینترنت وصل نیست"));
  player.Look("follow_offline");
  EXPECT_EQ(Prefs::GetInt("Coins"), coins);
  EXPECT_TRUE(player.openedLinks.empty());
  // A mark left here would make the page count as done though it never opened or paid.
  EXPECT_FALSE(Prefs::Has("FollowDone_Telegram"));
}

}  // namespace
}  // namespace Tovra
