/*
 * Plays the green coin wallet through its screens and compares three records of the same coins:
 * the total and the queue stored on the device, the text the player sees, and the balance the
 * server reports. Earned coins join both the total and the queue, and a push to
 * /submit_green_coins.php that succeeds takes them off the queue. The fixture signs the player up
 * first, so the server knows the id that pushes and withdrawals carry. Fail, Reply and Hang script
 * the network ahead of a request, and ClearScripts lets the server answer again. Restart and then
 * OpenGarage make the next start, with Prefs kept.
 */
#include "services/green_coin_manager.h"
#include "services/online_support.h"

namespace Tovra {
namespace {

// Sign-up and the direct server calls share this id, so ServerCoins reads the very balance that
// the game's own pushes feed.
const std::string kId = "6f1c2a9e-3b4d-4c5e-8f70-1a2b3c4d5e6f";
// Buttons are found by their text, so this label also pins the rate: 40 diamonds allow four
// trades, which bring the queue to 8, 16, 24 and 32.
const std::string kConvert = "💎 10 الماس → 8 🟢";

// Hands a request that the game sent to the server after all, as if only its reply were lost on the way back.
std::string Deliver(Player& player, const HttpTransfer& sent) {
  // The game's own transfer has to stay open until the test breaks it, so the request travels in a
  // copy. The body is the same, down to any push id, which lets the server recognise a later
  // repeat.
  auto copy = std::make_shared<HttpTransfer>();
  copy->method = sent.method;
  copy->url = sent.url;
  copy->requestHeaders = sent.requestHeaders;
  copy->requestBody = sent.requestBody;
  // A Hang on this path would catch the copy too. This drops the scripts for other paths as well,
  // so a caller that still needs one must set it again.
  player.network->ClearScripts();
  player.network->Start(copy);
  EXPECT_TRUE(player.WaitUntil([&] { return copy->IsDone(); }));
  return copy->Body();
}

class GreenCoins : public testing::Test {
 protected:
  void SetUp() override {
    player.ads->fills = true;
    SignUp(player, kId, "Drifter");
  }

  void OpenWallet() {
    player.OpenGarage();
    player.Tap("سکهٔ سبز");
  }

  // Closes whatever stands over the wallet's screen, and trades ten diamonds.
  void ConvertDiamonds() {
    // The bound of four keeps the loop from running forever when the button is missing or
    // disabled.
    for (int i = 0; i < 4 && !player.CanTap(kConvert); ++i) player.Press(Key::Escape);
    player.Tap(kConvert);
    player.Tap("تبدیل کن");
    player.Wait(1);
  }

  // `notices` plays the ad service while the ad is on show. The result is read after a further 0.6
  // seconds, not straight after the close.
  void WatchAd(const std::function<void()>& notices) {
    player.Frames(2);
    player.Tap("📺 دیدن تبلیغ");
    notices();
    player.Wait(0.6F);
  }

  // With 10,000 on the server and on the device, asks for them all; the server takes the withdrawal and its reply is
  // lost on the way back. `meanwhile` runs once the server has the coins and again once it has taken them.
  void WithdrawAndLoseTheReply(const std::function<void()>& meanwhile) {
    // The server gets its 10,000 directly and the device's total is written by hand. The queue is
    // not touched, so the withdrawal is covered without a push.
    CallServer(player, "/submit_green_coins.php", {{"player_id", kId}, {"player_name", ""}, {"coins", "10000"}});
    Prefs::SetInt(GreenCoinManager::PREF_TOTAL, 10000);
    meanwhile();
    // Set after meanwhile(), which may script a failure for this same path. The first request has
    // to hang, so that its reply can be lost later.
    player.network->Hang("/withdraw_green_coins.php");
    OpenWallet();
    player.Tap("💸 برداشت");
    player.Tap("ثبت درخواست");
    player.Frames(2);
    const std::shared_ptr<HttpTransfer> lost = player.network->Sent("/withdraw_green_coins.php").back();
    EXPECT_EQ(Deliver(player, *lost), "{\"success\":true,\"amount\":10000}");
    // Deliver has cleared the scripts, so the caller's faults are put back before the game learns
    // that its request broke off and can send anything more.
    meanwhile();
    // From here the two sides disagree: the server has taken the 10,000, while the game knows only
    // that no answer came.
    lost->Finish("Connection reset by peer");
    ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("پاسخی از سرور بازی نرسید"); }));
  }

  Player player;
};

// The total is 5 + 8 + 0 = 13 coins, and the day's count is 2 because the skipped ad is not
// counted.
TEST_F(GreenCoins, AWatchedAdPaysFiveAClickedOneEightAndASkippedOneNothing) {
  OpenWallet();
  player.Look("green_coins");
  WatchAd([&] {
    player.ads->Reward();
    player.ads->Reward();  // a second notice pays nothing more
    player.ads->Close(AdCompletion::Completed);
  });
  EXPECT_TRUE(player.Sees("+5 🟢"));
  player.Look("green_coins_paid");
  player.Press(Key::Escape);

  WatchAd([&] {
    player.ads->Click();
    player.ads->Close(AdCompletion::Completed);  // no reward notice: the close state decides
  });
  EXPECT_TRUE(player.Sees("+8 🟢"));
  player.Press(Key::Escape);

  WatchAd([&] { player.ads->Close(AdCompletion::Skipped); });
  EXPECT_TRUE(player.Sees("تبلیغ را تا پایان ببین تا جایزه دریافت کنی."));

  EXPECT_EQ(GreenCoinManager::GetTotalCoins(), 13);
  EXPECT_EQ(GreenCoinManager::GetTodayCount(), 2);
  EXPECT_EQ(player.ads->Waiting(AdKind::Rewarded), 0) << "a new ad is asked for after every show";
  // The server's figure is final once the queue is empty; read earlier, it could still lack coins
  // that are on their way.
  ASSERT_TRUE(player.WaitUntil([&] { return Prefs::GetInt(GreenCoinManager::PREF_QUEUE) == 0; }));
  EXPECT_EQ(ServerCoins(player, kId), "{\"success\":true,\"coins\":13}");
}

// Four trades meet four faults: no connection, a 500, a refusal that asks for a retry, and JSON
// cut off in the middle. Two of the bodies contain the word "true", which must not pass for
// success. After each fault the queue has grown by 8 and lost nothing.
TEST_F(GreenCoins, QueuedCoinsWaitOutAServerThatIsDownOrFailingAndThenGoInOnePush) {
  Prefs::SetInt("Player_Diamonds", 40);
  // The wallet reports a missing connection when this path fails, and the trade made meanwhile
  // sends no push.
  player.network->Fail("/leaderboard.php");
  OpenWallet();
  EXPECT_TRUE(player.Sees("اینترنت در دسترس نیست"));
  ConvertDiamonds();
  EXPECT_EQ(Prefs::GetInt(GreenCoinManager::PREF_QUEUE), 8);

  player.network->ClearScripts();
  player.network->Reply("/submit_green_coins.php", "<html>true: the server broke</html>", 500);
  ConvertDiamonds();
  EXPECT_EQ(Prefs::GetInt(GreenCoinManager::PREF_QUEUE), 16);
  player.network->Reply("/submit_green_coins.php", "{\"success\":false,\"error\":\"retry\",\"retry\":true}");
  ConvertDiamonds();
  EXPECT_EQ(Prefs::GetInt(GreenCoinManager::PREF_QUEUE), 24);
  player.network->Reply("/submit_green_coins.php", "{\"success\":false,\"error\":\"not true");  // cut short
  ConvertDiamonds();
  EXPECT_EQ(Prefs::GetInt(GreenCoinManager::PREF_QUEUE), 32);

  player.network->ClearScripts();
  player.Restart();
  player.OpenGarage();
  ASSERT_TRUE(player.WaitUntil([&] { return Prefs::GetInt(GreenCoinManager::PREF_QUEUE) == 0; }));
  EXPECT_EQ(ServerCoins(player, kId), "{\"success\":true,\"coins\":32}");
  // Three pushes met a faulty reply and the fourth carried all 32 coins. The trade made offline
  // adds none to this count, which runs on across the restart.
  EXPECT_EQ(player.network->Sent("/submit_green_coins.php").size(), 4U);
  EXPECT_EQ(GreenCoinManager::GetTodayCount(), 0) << "conversions are not paid ads";
}

// Each case starts from 11,000 on the device, so a reply of 12000 raises it and one of 10000 does
// not lower it. The value has to be a whole number that fits an int: 2147483647 is taken, while
// 99999999999, 1e30 and 12000.5 change nothing. A `success` that is the string "yes" does not
// count as true.
TEST_F(GreenCoins, TheDeviceTakesAHigherServerBalanceAndIgnoresBrokenReplies) {
  const struct {
    std::string reply;
    int expected;
  } cases[] = {
      {"{\"success\":true,\"coins\":12000}", 12000},
      {"{\"success\":true,\"coins\":10000}", 11000},
      {"{\"success\":false,\"coins\":12000}", 11000},
      {"{\"success\":\"yes\",\"coins\":\"99999\"}", 11000},
      {"{\"success\":tr", 11000},
      {"[1,2,3]", 11000},
      {"{\"success\":true,\"coins\":" + std::string(300'000, '9') + "}", 11000},
      {"{\"success\":true,\"coins\":1e30}", 11000},
      {"{\"success\":true,\"coins\":99999999999}", 11000},
      {"{\"success\":true,\"coins\":12000.5}", 11000},
      {"{\"success\":true,\"coins\":2147483647}", 2147483647},
  };
  for (const auto& [reply, expected] : cases) {
    // Written again for each case, since an earlier one may have raised the total, and before
    // Restart, so that the new start begins from it.
    Prefs::SetInt(GreenCoinManager::PREF_TOTAL, 11000);
    player.network->Reply("/get_green_coins.php", reply);
    player.Restart();
    player.OpenGarage();
    // Most cases leave the total as it was, so there is no change to wait for; a fixed pause gives
    // the reply time to arrive.
    player.Wait(2.5F);
    EXPECT_EQ(GreenCoinManager::GetTotalCoins(), expected) << reply.substr(0, 60);
  }
  // One fetch per start: a broken reply is not followed by another request within the pause.
  EXPECT_EQ(player.network->Sent("/get_green_coins.php?player_id=" + kId).size(), std::size(cases));
}

TEST_F(GreenCoins, AWithdrawalOpensAtTenThousandAndIsRecordedOnTheServer) {
  // One coin short of the limit. The coins are queued as well, so opening the wallet pushes them
  // and the server holds 9,999 too.
  Prefs::SetInt(GreenCoinManager::PREF_TOTAL, 9999);
  Prefs::SetInt(GreenCoinManager::PREF_QUEUE, 9999);
  OpenWallet();
  ASSERT_TRUE(player.WaitUntil([&] { return Prefs::GetInt(GreenCoinManager::PREF_QUEUE) == 0; }));
  EXPECT_FALSE(player.CanTap("تا 10,000 🟢"));

  player.Press(Key::Escape);
  player.Tap("سکهٔ سبز");
  // The coin that reaches the limit must get to the server as well, because a withdrawal of 10,000
  // is refused against a balance of 9,999.
  GreenCoinManager::Instance->AddCoins(1, "test");
  player.Frames(3);
  player.Tap("💸 برداشت");
  EXPECT_TRUE(player.Sees("موجودی: 10,000 🟢"));
  player.Tap("ثبت درخواست");
  ASSERT_TRUE(
      player.WaitUntil([&] { return player.Sees("✅ درخواست برداشت 10,000 🟢 ثبت شد!"); }));
  EXPECT_EQ(GreenCoinManager::GetTotalCoins(), 0);
  EXPECT_EQ(Prefs::GetInt(GreenCoinManager::PREF_PENDING_WITHDRAW), 10000);
  EXPECT_EQ(ServerCoins(player, kId), "{\"success\":true,\"coins\":0}");
}

// The device shows 10,000 while the server holds none, as pushes fail at first. The same
// withdrawal is then tried three times: it gets no answer, is refused for lack of coins, and goes
// through once the queue has been pushed.
TEST_F(GreenCoins, AWithdrawalTheServerCannotCoverPushesTheQueueFirst) {
  Prefs::SetInt(GreenCoinManager::PREF_TOTAL, 10000);
  Prefs::SetInt(GreenCoinManager::PREF_QUEUE, 10000);
  player.network->Fail("/submit_green_coins.php");
  OpenWallet();
  const auto withdraw = [&] {
    player.Tap("💸 برداشت");
    player.Tap("ثبت درخواست");
  };
  player.network->Fail("/withdraw_green_coins.php");
  withdraw();
  player.Frames(3);
  EXPECT_EQ(player.Logged("[GreenCoin] ⚠️ درخواست برداشت به سرور نرسید: "), 1);
  EXPECT_TRUE(player.Sees("پاسخی از سرور بازی نرسید"));
  EXPECT_EQ(Prefs::GetInt(GreenCoinManager::PREF_QUEUE), 10000);
  player.Look("withdrawal_unanswered");
  player.Press(Key::Escape);

  player.network->ClearScripts();
  withdraw();
  ASSERT_TRUE(player.WaitUntil([&] { return Prefs::GetInt(GreenCoinManager::PREF_QUEUE) == 0; }));
  EXPECT_EQ(player.Logged("موجودی سرور کافی نیست"), 1);
  EXPECT_TRUE(player.Sees("سرور به این اندازه سکهٔ سبز به نام تو ندارد"));
  player.Frames(3);
  EXPECT_EQ(GreenCoinManager::GetTotalCoins(), 10000);
  // A refusal is a definite answer, unlike a lost reply: the total stays whole and no withdrawal
  // is left stored as pending.
  EXPECT_FALSE(Prefs::Has(GreenCoinManager::PREF_PENDING_WITHDRAW));
  player.Press(Key::Escape);

  withdraw();
  ASSERT_TRUE(
      player.WaitUntil([&] { return player.Sees("✅ درخواست برداشت 10,000 🟢 ثبت شد!"); }));
  EXPECT_EQ(GreenCoinManager::GetTotalCoins(), 0);
  EXPECT_EQ(ServerCoins(player, kId), "{\"success\":true,\"coins\":0}");
}

TEST_F(GreenCoins, AWithdrawalWhoseReplyWasLostIsNotShownAgainAndNoQueuedCoinIsLost) {
  WithdrawAndLoseTheReply([&] { player.network->Fail("/submit_green_coins.php"); });
  player.Press(Key::Escape);
  EXPECT_EQ(GreenCoinManager::PendingWithdrawal(), 10000);

  // The device now counts 10,008 coins, of which the server has already paid out 10,000 and has
  // not heard of the other 8.
  GreenCoinManager::Instance->AddCoins(8, "test");  // stays queued: pushes fail
  player.Tap("💸 برداشت");
  player.Tap("ثبت درخواست");
  // The server's balance is 0 by now, so a new withdrawal would be refused. Success means that the
  // repeat was recognised as the one already taken, and 10,008 - 10,000 leaves 8.
  ASSERT_TRUE(
      player.WaitUntil([&] { return player.Sees("✅ درخواست برداشت 10,000 🟢 ثبت شد!"); }));
  EXPECT_FALSE(player.Sees("سرور به این اندازه سکهٔ سبز به نام تو ندارد"));
  EXPECT_EQ(GreenCoinManager::GetTotalCoins(), 8);
  EXPECT_EQ(Prefs::GetInt(GreenCoinManager::PREF_PENDING_WITHDRAW), 10000);
  // The stored amount outlives the confirmation, but PendingWithdrawal() reports a withdrawal that
  // is still unanswered. Reading the pref alone would not tell the two apart.
  EXPECT_EQ(GreenCoinManager::PendingWithdrawal(), 0);
  EXPECT_EQ(Prefs::GetInt(GreenCoinManager::PREF_QUEUE), 8);
  player.Press(Key::Escape);
  EXPECT_TRUE(player.Sees("🟢 8"));
  EXPECT_FALSE(player.CanTap("💸 برداشت"));

  player.network->ClearScripts();
  player.Restart();
  player.OpenGarage();
  ASSERT_TRUE(player.WaitUntil([&] { return Prefs::GetInt(GreenCoinManager::PREF_QUEUE) == 0; }));
  // Gives the balance fetch of this start time to come in, so that the total is checked after any
  // correction from the server.
  player.Wait(2.5F);
  EXPECT_EQ(ServerCoins(player, kId), "{\"success\":true,\"coins\":8}");
  EXPECT_EQ(GreenCoinManager::GetTotalCoins(), 8);
}

TEST_F(GreenCoins, AWithdrawalWhoseReplyWasLostIsFoundOutAtTheNextStart) {
  // Nor does the withdrawal reach the server at the next start.
  WithdrawAndLoseTheReply([&] { player.network->Fail("/withdraw_green_coins.php"); });
  player.Restart();
  player.OpenGarage();
  player.Wait(1);
  EXPECT_FALSE(player.Sees("پاسخی از سرور بازی نرسید")) << "a start that cannot find out says nothing";
  EXPECT_EQ(GreenCoinManager::PendingWithdrawal(), 10000);

  player.network->ClearScripts();
  player.Restart();
  player.OpenGarage();
  // The new start settles the open withdrawal by itself, before the wallet is opened. The player
  // gets the confirmation on the next visit to the wallet.
  ASSERT_TRUE(player.WaitUntil([&] { return GreenCoinManager::PendingWithdrawal() == 0; }));
  EXPECT_EQ(GreenCoinManager::GetTotalCoins(), 0);
  EXPECT_EQ(Prefs::GetInt(GreenCoinManager::PREF_PENDING_WITHDRAW), 10000);
  player.Tap("سکهٔ سبز");
  EXPECT_TRUE(player.Sees("✅ درخواست برداشت 10,000 🟢 ثبت شد!"));
  EXPECT_EQ(ServerCoins(player, kId), "{\"success\":true,\"coins\":0}");
}

// The server counts a push and its reply is lost; the same push goes again and is counted once.
TEST_F(GreenCoins, APushWhoseReplyWasLostIsCountedOnce) {
  player.network->Hang("/submit_green_coins.php");
  OpenWallet();
  GreenCoinManager::Instance->AddCoins(5, "test");
  ASSERT_TRUE(player.WaitUntil([&] { return player.network->Sent("/submit_green_coins.php").size() == 1; }));
  player.Frames(2);
  const std::shared_ptr<HttpTransfer> lost = player.network->Sent("/submit_green_coins.php").back();
  EXPECT_EQ(Deliver(player, *lost), "{\"success\":true}");
  lost->Finish("Connection reset by peer");
  player.Frames(2);
  // The server has counted these 5, but without a reply the device cannot know it, so they stay
  // queued.
  EXPECT_EQ(Prefs::GetInt(GreenCoinManager::PREF_QUEUE), 5);

  GreenCoinManager::Instance->AddCoins(10, "test");
  ASSERT_TRUE(player.WaitUntil([&] { return Prefs::GetInt(GreenCoinManager::PREF_QUEUE) == 0; }));
  EXPECT_EQ(GreenCoinManager::GetTotalCoins(), 15);
  // Counting the first push twice would give 20. Adding the new 10 to it under its old push id
  // would lose them and give 5.
  EXPECT_EQ(ServerCoins(player, kId), "{\"success\":true,\"coins\":15}");
}

// Uses no fixture, so nobody is signed up. The request still goes out, with an empty player_id,
// and the server's refusal leaves the 10,000 in place.
TEST(GreenCoinWithdrawal, BeforeRegisteringAWithdrawalSaysItDidNotGoThroughAndWhy) {
  Player player;
  Prefs::SetInt(GreenCoinManager::PREF_TOTAL, 10000);
  player.OpenGarage();
  player.Tap("سکهٔ سبز");
  player.Tap("💸 برداشت");
  player.Tap("ثبت درخواست");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("هنوز ثبت\u200cنام نکرده\u200cای"); }));
  EXPECT_TRUE(player.Sees("درخواست برداشت ثبت نشد"));
  EXPECT_THAT(player.network->Sent("/withdraw_green_coins.php").back()->requestBody,
              testing::StartsWith("player_id=&"));
  EXPECT_EQ(GreenCoinManager::GetTotalCoins(), 10000);
  player.Look("withdrawal_unregistered");
  player.Press(Key::Escape);
  EXPECT_TRUE(player.CanTap("💸 برداشت")) << "the wallet is usable again";
}

TEST_F(GreenCoins, AGainWhileAPushIsOnTheWireWaitsForTheNextPush) {
  Prefs::SetInt(GreenCoinManager::PREF_TOTAL, 5);
  Prefs::SetInt(GreenCoinManager::PREF_QUEUE, 5);
  player.network->Hang("/submit_green_coins.php");
  OpenWallet();
  ASSERT_TRUE(player.WaitUntil([&] { return player.network->Sent("/submit_green_coins.php").size() == 1; }));
  GreenCoinManager::Instance->AddCoins(3, "test");
  player.Frames(3);
  const auto pushes = player.network->Sent("/submit_green_coins.php");
  ASSERT_EQ(pushes.size(), 1U) << "one push at a time";
  EXPECT_THAT(pushes.front()->requestBody, testing::HasSubstr("&coins=5&push_id="));
  pushes.front()->ReceiveHead(200, {});
  pushes.front()->ReceiveData("{\"success\":true}");
  pushes.front()->Finish();
  player.Frames(3);
  // The queue held 5 + 3 = 8 and the push carried 5, so 3 remain; emptying the whole queue on
  // success would lose them. The Hang script is still in force, so a further push would get no
  // answer and cannot take them off.
  EXPECT_EQ(Prefs::GetInt(GreenCoinManager::PREF_QUEUE), 3);
}

// 3599.9 seconds pass the hour within the one-second wait and pay 20 coins. The huge values must
// be thrown away, not paid off hour by hour: at 1e30 a float does not change when 3600 is
// subtracted.
TEST(GreenCoinPlayTime, AnHourOfPlayPaysTwentyOnceAndADamagedCounterMintsNothing) {
  const struct {
    float stored;
    int paid;
  } cases[] = {{3599.9F, 20}, {0, 0}, {1e30F, 0}, {3e38F, 0}, {-3e38F, 0}};
  for (const auto& [stored, paid] : cases) {
    // Every case needs a Player of its own, since the first earns 20 coins and the next expects a
    // total of 0.
    Player player;
    Prefs::SetFloat(GreenCoinManager::PREF_PLAYTIME, stored);
    player.OpenGarage();
    player.Wait(1);
    EXPECT_EQ(GreenCoinManager::GetTotalCoins(), paid) << stored;
    EXPECT_EQ(GreenCoinManager::GetTodayCoins(), paid) << stored;
    EXPECT_EQ(GreenCoinManager::GetTodayCount(), 0) << "play time is not a paid ad";
    const float left = Prefs::GetFloat(GreenCoinManager::PREF_PLAYTIME);
    // Below 60 means that the counter started over, and above 0 that it is still counting.
    EXPECT_TRUE(left > 0 && left < 60) << stored << " left " << left;
  }
}

TEST_F(GreenCoins, TheTwentiethAdOfTheDayIsTheLastUntilTheDateChanges) {
  // The count belongs to the stored date. Without today's date the 19 would be taken for another
  // day's and dropped.
  Prefs::SetString(GreenCoinManager::PREF_DATE, player.now.ToText());
  Prefs::SetInt(GreenCoinManager::PREF_TD_COUNT, 19);
  OpenWallet();
  WatchAd([&] { player.ads->Close(AdCompletion::Completed); });
  player.Press(Key::Escape);
  EXPECT_FALSE(player.CanTap("فردا برگرد!"));
  EXPECT_TRUE(player.Sees("امروز تموم شد!"));

  player.now = player.now.AddDays(1);
  // Leaving the wallet and entering it again under the new date brings the button back.
  player.Press(Key::Escape);
  player.Tap("سکهٔ سبز");
  EXPECT_TRUE(player.CanTap("📺 دیدن تبلیغ"));
  EXPECT_EQ(GreenCoinManager::GetTodayCount(), 0);
}

}  // namespace
}  // namespace Tovra
