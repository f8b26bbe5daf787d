/*
 * Follows a gift code from the published list to the player's balance. The list is requested as
 * the garage opens and parsed as a whole, and a typed code is then looked up in it, paid and added
 * to the stored used codes. The tests script the network before opening the screen, because the
 * first request is already out by the time the code field shows. Much of the care goes into
 * telling a code that is wrong from one that could not be checked.
 */
#include "services/gift_code_manager.h"
#include "support/player.h"

namespace Tovra {
namespace {

struct ListCase {
  std::string body;
  // No value stands for a body that is not a list at all, an empty vector for a list without
  // usable codes.
  std::optional<std::vector<std::tuple<std::string, int, int>>> codes;
};

TEST(GiftCodes, ReadsOnlyABareArrayOfCodes) {
  // A bad entry is dropped and the others stay. Amounts may run from 0 to 100000 coins and 1000
  // diamonds: TOP sits on both limits and is kept, while OVER and GEMS are one past and are
  // dropped, not cut down. A missing amount counts as 0. A code with a comma could not be told
  // from two codes in the stored list, which is joined by commas.
  const ListCase cases[] = {
      {R"([{"code":"A","coins":5,"diamonds":2,"note":"x"}])", {{{"A", 5, 2}}}},
      {R"({"codes":[{"code":"A","coins":5}]})", std::nullopt},
      {"[{\"code\":", std::nullopt},
      {"", std::nullopt},
      {R"({"status":"ok"})", std::nullopt},
      {"[]", {{}}},
      // No code; a comma inside one; none of the amounts; amounts that are text, below 0, fractions or too large.
      {R"([{"coins":9},{"code":"X,Y","coins":1},{"code":"M"},{"code":"T","coins":"500"},{"code":"N","coins":-5},
          {"code":"D","coins":1,"diamonds":-1},{"code":"H","coins":2.5},{"code":"B","coins":1e30,"diamonds":1e30},
          {"code":"TOP","coins":100000,"diamonds":1000},{"code":"OVER","coins":100001},
          {"code":"GEMS","diamonds":1001}])",
       {{{"M", 0, 0}, {"TOP", 100000, 1000}}}},
  };
  for (const ListCase& test : cases) {
    const std::optional<GiftCodeList> list = GiftCodeManager::ParseList(test.body);
    ASSERT_EQ(list.has_value(), test.codes.has_value()) << test.body;
    if (!list) continue;
    std::vector<std::tuple<std::string, int, int>> read;
    for (const GiftCode& code : list->codes) read.emplace_back(code.code, code.coins, code.diamonds);
    EXPECT_EQ(read, *test.codes) << test.body;
  }
}

class GiftCodeScreen : public testing::Test {
 protected:
  void Open() {
    player.OpenGarage();
    player.Tap("جایزه\u200cها");
    player.Tap("کد هدیه");
  }
  void Redeem(const std::string& code) {
    player.Type("GiftCode", code);
    player.Tap("ثبت");
  }

  Player player;
};

TEST_F(GiftCodeScreen, PaysEachCodeOnceAlsoAfterARestart) {
  player.network->Reply("/gift_codes.json", R"([{"code":"Nowruz","coins":250,"diamonds":0},
                                                 {"code":"SPEED","coins":100,"diamonds":4}])");
  Open();
  const int coins = Prefs::GetInt("Coins");
  // Spaces around the code and the case of its letters do not matter on either side: the list says
  // "Nowruz", the player types "nowruz", and NOWRUZ is stored.
  Redeem("  nowruz ");
  EXPECT_TRUE(player.Sees("+250 سکه"));
  EXPECT_TRUE(player.Sees("+0 الماس"));
  EXPECT_EQ(Prefs::GetInt("Coins"), coins + 250);
  Redeem("speed");
  EXPECT_EQ(Prefs::GetInt("Player_Diamonds"), 4);
  EXPECT_EQ(Prefs::GetString("UsedGiftCodes"), "NOWRUZ,SPEED");

  player.Restart();
  Open();
  Redeem("NOWRUZ");
  EXPECT_TRUE(player.Sees("کد تکراری است."));
  // The 350 are the 250 and 100 paid before the restart; the repeated code adds nothing.
  EXPECT_EQ(Prefs::GetInt("Coins"), coins + 350);
  EXPECT_EQ(Prefs::GetInt("Player_Diamonds"), 4);
}

TEST_F(GiftCodeScreen, AnUnreachableListSaysSoAndPaysNothing) {
  player.network->Fail("/gift_codes.json");
  Open();
  EXPECT_TRUE(player.Sees("خطا در برقراری ارتباط با سرور"));
  const int coins = Prefs::GetInt("Coins");
  // This code is on the list that the last test reads, so calling it wrong here would mislead a
  // player who holds a good one.
  Redeem("TOVRA2026");
  EXPECT_TRUE(player.Sees(GiftCodeManager::kNotChecked));
  EXPECT_FALSE(player.Sees("کد اشتباه است."));
  player.Look("gift_code_not_checked");
  EXPECT_EQ(Prefs::GetInt("Coins"), coins);
  EXPECT_FALSE(Prefs::Has("UsedGiftCodes"));
}

TEST_F(GiftCodeScreen, AListThatDidNotComeWholeIsAskedForAgainAndCallsNoCodeWrong) {
  const std::string list = R"([{"code":"NOWRUZ","coins":250,"diamonds":3},{"code":"TEXT","coins":"many"},
                               {"code":"MINUS","coins":-5,"diamonds":-1},{"code":"HUGE","coins":1e30,"diamonds":1e30}])";
  // The 30 characters kept in the second failure end just after "coins":250, so the code and its
  // coins are readable, yet a list that breaks off must not be used.
  const std::vector<std::function<void()>> failures = {
      [&] { player.network->Fail("/gift_codes.json"); },
      [&] { player.network->Reply("/gift_codes.json", list.substr(0, 30)); },
      [&] { player.network->Reply("/gift_codes.json", ""); },
      [&] { player.network->Reply("/gift_codes.json", R"({"status":"ok"})"); },
  };
  for (const auto& failure : failures) {
    failure();
    player.Restart();
    Open();
    // The failure needs time to arrive, or the requests would be counted while the first one is
    // still open.
    player.Wait(0.2F);
    const size_t asked = player.network->Sent("/gift_codes.json").size();
    const int coins = Prefs::GetInt("Coins");
    // The good list is put in place before the code is entered, since that try is what sends the
    // new request. Its own answer still says not checked, as the list comes in only during the
    // wait that follows.
    player.network->Reply("/gift_codes.json", list);
    Redeem("nowruz");
    EXPECT_TRUE(player.Sees(GiftCodeManager::kNotChecked));
    EXPECT_FALSE(player.Sees("کد اشتباه است."));
    EXPECT_FALSE(Prefs::Has("UsedGiftCodes"));
    EXPECT_EQ(player.network->Sent("/gift_codes.json").size(), asked + 1) << "the try asks for the list again";
    player.Wait(0.2F);
    Redeem("nowruz");
    EXPECT_TRUE(player.Sees("+250 سکه"));
    EXPECT_EQ(Prefs::GetInt("Coins"), coins + 250);
    // Their amounts made the parser drop these entries, so with the list at hand they are simply
    // unknown codes.
    for (const std::string code : {"TEXT", "MINUS", "HUGE"}) {
      Redeem(code);
      EXPECT_TRUE(player.Sees("کد اشتباه است.")) << code;
    }
    EXPECT_EQ(Prefs::GetInt("Coins"), coins + 250);
    EXPECT_EQ(Prefs::GetString("UsedGiftCodes"), "NOWRUZ");
    // Stored keys outlast the restart, so without this the next round would find NOWRUZ already
    // used.
    Prefs::Delete("UsedGiftCodes");
    player.network->ClearScripts();
  }
}

TEST_F(GiftCodeScreen, ACodeTypedBeforeTheListArrivesIsWrongAndLaterPaid) {
  player.network->Hang("/gift_codes.json");
  Open();
  Redeem("LATE");
  EXPECT_TRUE(player.Sees("کد اشتباه است."));
  // A try while the first request is still open does not send another.
  ASSERT_EQ(player.network->Sent("/gift_codes.json").size(), 1U);
  const std::shared_ptr<HttpTransfer> pending = player.network->Sent("/gift_codes.json").front();
  pending->ReceiveHead(200, {});
  pending->ReceiveData(R"([{"code":"late","coins":40,"diamonds":1}])");
  pending->Finish();
  // The game takes up the finished transfer as its frames run, so the code cannot be paid before
  // them.
  player.Frames(2);
  Redeem("LATE");
  EXPECT_TRUE(player.Sees("+40 سکه"));
}

TEST_F(GiftCodeScreen, AListThatStallsFailsAfterThirtySecondsWithoutAByte) {
  player.network->Hang("/gift_codes.json");
  // Opening the garage uses up part of the time, so the wait is measured from here. If it took 1
  // second, the test waits 28 and looks at 29, before the limit of 30, then again at 32, after it.
  const double start = Time::RealNow();
  Open();
  ASSERT_EQ(player.network->Sent("/gift_codes.json").size(), 1U);
  // The list is asked for as the garage opens, which takes a second or so.
  player.Wait(29 - float(Time::RealNow() - start));
  EXPECT_FALSE(player.Sees(GiftCodeManager::kUnreachable));
  player.Wait(3);
  EXPECT_TRUE(player.Sees(GiftCodeManager::kUnreachable));
  Redeem("TOVRA2026");
  EXPECT_TRUE(player.Sees(GiftCodeManager::kNotChecked));
}

// No reply is scripted, so the list is the one that the player's network serves by default.
TEST_F(GiftCodeScreen, TheServerPublishesTheSampleCode) {
  Open();
  Redeem("tovra2026");
  EXPECT_TRUE(player.Sees("+1000 سکه"));
  EXPECT_TRUE(player.Sees("+5 الماس"));
}

}  // namespace
}  // namespace Tovra
