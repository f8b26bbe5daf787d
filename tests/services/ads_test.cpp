/*
 * Checks when ads are asked for, shown and paid, with a scripted ad service in place of a real
 * one. A test makes the script fill or fail waiting requests, then sends the notices of a show
 * (impression, reward, close, failure) and looks at the coins, the screen and the lists of
 * requests and shows. Rewarded, interstitial and native ads each have their own tests, and the
 * last one covers the player's consent.
 */
#include "services/ad_placements.h"
#include "services/ads_video.h"
#include "support/player.h"

namespace Tovra {
namespace {

constexpr const char* kVideo = "ویدیوی جایزه\u200cدار";
constexpr const char* kPaid = "۵۰ سکه گرفتی!";
constexpr const char* kNotPaid = "جایزه\u200cای نگرفتی";

class RewardedVideo : public testing::Test {
 protected:
  void SetUp() override {
    player.OpenGarage();
    player.Tap("جایزه\u200cها");
  }
  // Closes the outcome and goes back to the rewards menu.
  void Dismiss() {
    player.Tap("باشه");
    player.Frames();
  }

  Player player;
};

TEST_F(RewardedVideo, WithNoAdLoadedAPressShowsTheFailureAndAsksOnce) {
  player.ads->FailRequests(AdKind::Rewarded);
  const size_t asked = player.ads->requests.size();
  player.Tap(kVideo);
  EXPECT_TRUE(player.Sees(kNotPaid));
  Dismiss();
  player.Tap(kVideo);
  EXPECT_TRUE(player.Sees(kNotPaid));
  // Two presses, one request more: the script leaves that request unanswered, and while it waits
  // no second one may be sent.
  EXPECT_EQ(player.ads->requests.size(), asked + 1);
}

TEST_F(RewardedVideo, AShowPaysOnceWhenTheRewardOrACompletedCloseComesWithinTheSettle) {
  // The settle is the short time after a close in which a late reward still pays. The cases put it
  // between 0.2 s, which pays, and 0.7 s, which does not.
  const struct {
    const char* story;
    std::function<void(ScriptedAds&, Player&)> notices;
    bool paid;
  } cases[] = {
      {"two rewards, then skipped",
       [](ScriptedAds& ads, Player&) { ads.Reward(), ads.Reward(), ads.Close(AdCompletion::Skipped); }, true},
      {"completed without a reward notice", [](ScriptedAds& ads, Player&) { ads.Close(AdCompletion::Completed); },
       true},
      {"a reward just after the close",
       [](ScriptedAds& ads, Player& player) {
         ads.Close(AdCompletion::Unknown);
         player.Wait(0.2F);
         ads.Reward();
       },
       true},
      {"skipped", [](ScriptedAds& ads, Player&) { ads.Close(AdCompletion::Skipped); }, false},
      {"a reward after the settle",
       [](ScriptedAds& ads, Player& player) {
         ads.Close(AdCompletion::Skipped);
         player.Wait(0.7F);
         ads.Reward();
       },
       false},
      {"the show failed", [](ScriptedAds& ads, Player&) { ads.FailShow(); }, false},
  };
  for (const auto& [story, notices, paid] : cases) {
    // Answers the request left waiting by the round before; the check for one waiting request at
    // the end of each round keeps this chain going.
    player.ads->Fill(AdKind::Rewarded);
    // Coins and shows add up over the rounds, so each round compares with its own start.
    const int coins = Prefs::GetInt("Coins"), shows = int(player.ads->shows.size());
    player.Tap(kVideo);
    ASSERT_EQ(int(player.ads->shows.size()), shows + 1) << story;
    notices(*player.ads, player);
    // The outcome appears once the settle is over, so the checks have to wait it out even if the
    // reward came first.
    player.Wait(0.7F);
    EXPECT_EQ(Prefs::GetInt("Coins") - coins, paid ? 50 : 0) << story;
    EXPECT_TRUE(player.Sees(paid ? kPaid : kNotPaid)) << story;
    EXPECT_EQ(player.ads->Waiting(AdKind::Rewarded), 1) << story << ": the next ad is asked for";
    Dismiss();
  }
}

TEST(Interstitial, ShowsAtMostOnceInTwoMinutesAndNeverInADrive) {
  Player player;
  player.OpenGarage();
  auto* interstitial = Find<AdiveryInterstitialManager>();
  ASSERT_TRUE(interstitial);
  // A chance of 1 takes the luck out, so that the interval alone decides.
  interstitial->showChance = 1;
  player.ads->Fill(AdKind::Interstitial);
  interstitial->Ads();
  ASSERT_EQ(player.ads->shows.size(), 1U) << "the first call is not held back";
  player.ads->Impression();
  player.ads->Close(AdCompletion::Completed);
  // The next ad is loaded before the wait, so a call that shows nothing at 119 s is held back by
  // the interval and not by a missing ad. At 120.5 s it shows.
  player.ads->Fill(AdKind::Interstitial);

  player.Wait(119);
  interstitial->Ads();
  EXPECT_EQ(player.ads->shows.size(), 1U);
  player.Wait(1.5F);
  interstitial->Ads();
  EXPECT_EQ(player.ads->shows.size(), 2U);
  interstitial->showChance = 0;
  player.ads->FailShow();
  player.ads->Fill(AdKind::Interstitial);
  interstitial->Ads();
  EXPECT_EQ(player.ads->shows.size(), 2U) << "a failed show sets no interval, but the chance is 0";

  player.Open("City");
  EXPECT_FALSE(Find<AdiveryInterstitialManager>(Search::All));
  EXPECT_FALSE(Find<AdsController>(Search::All));
}

TEST(Interstitial, QuickDrivesMeetItAtMostOnceInTwoMinutes) {
  Player player;
  player.ads->fills = true;
  player.OpenGarage();
  const double start = Time::RealNow();
  std::vector<int> shownOnReturn;
  // 100 s is less than the interval of two minutes, so however many drives fit in, one show is the
  // most allowed. The check below asks for exactly one, so a run without a show fails too.
  for (int visit = 1; Time::RealNow() - start < 100; ++visit) {
    player.GoTo("مرکز شهر", "City");
    player.Press(Key::Escape);
    player.WaitForScene("Garage");
    // Counted once the garage is back, so a show in the next 3 s belongs to this return.
    const size_t before = player.ads->shows.size();
    player.Wait(3);
    if (player.ads->shows.size() > before) {
      shownOnReturn.push_back(visit);
      player.ads->Impression();
      player.ads->Close(AdCompletion::Completed);
    }
    player.ClosePrompts();
  }
  EXPECT_EQ(shownOnReturn.size(), 1U) << "shown on the returns " << testing::PrintToString(shownOnReturn);
}

TEST(Interstitial, BackFromADriveItWaitsUntilTheResultIsClosed) {
  Player player;
  player.ads->fills = true;
  player.OpenGarage();
  player.DriveDowntownAndBack(10);
  Find<AdiveryInterstitialManager>()->showChance = 1;
  // The chance is 1 and ads fill at once, so in these 10 s the open result is what holds the ad
  // back.
  player.Wait(10);
  EXPECT_TRUE(player.Sees("نتیجه رانندگی"));
  EXPECT_TRUE(player.ads->shows.empty()) << "the ad covers the drive's result";
  player.ClosePrompts();
  player.Wait(1);
  EXPECT_EQ(player.ads->shows.size(), 1U);
}

TEST(RewardedSmokeTest, RetriesFiveTimesInARowThenStopsAndASuccessResetsTheCount) {
  Player player;
  player.Open("AdDiagnostics");
  auto* smoke = Find<TapsellRewardedSmokeTest>();
  ASSERT_TRUE(smoke);
  smoke->retryDelay = 1;
  const auto answerNext = [&](bool fills) {
    // A retry comes after a delay, so each answer first waits for its request; answering too early
    // would leave that request open.
    ASSERT_TRUE(player.WaitUntil([&] { return player.ads->Waiting(AdKind::Rewarded) == 1; }, 4));
    fills ? player.ads->Fill(AdKind::Rewarded) : player.ads->FailRequests(AdKind::Rewarded);
  };
  answerNext(false);
  answerNext(false);
  answerNext(true);
  EXPECT_TRUE(smoke->IsReady());
  player.Tap("نمایش");
  player.ads->FailShow();  // asks again at once
  // One request and its five retries. The two failures before the success must not count, or the
  // retries would end two short. With the first three requests this makes 9.
  for (int request = 0; request < 6; ++request) answerNext(false);
  player.Wait(5);
  EXPECT_EQ(player.ads->Waiting(AdKind::Rewarded), 0);
  EXPECT_EQ(player.ads->requests.size(), 9U);
  EXPECT_EQ(player.Logged("[TapsellSmokeTest] Retry limit reached."), 1);
}

class NativeAd : public testing::Test {
 protected:
  void SetUp() override {
    player.Stage([this] {
      Object& root = NewObject("Screen");
      Canvas& canvas = root.Add<Canvas>();
      Panel& panel = canvas.Child<Panel>("Ad");
      controller = &NewObject("Controller").Add<AdsController>();
      controller->adPanel = panel;
      controller->image = panel.Child<Image>("Banner");
      controller->headline = panel.Child<Label>("Headline");
      controller->cta = panel.Child<Button>("Action");
      controller->closeButton = panel.Child<Button>("Close");
      // No delay before a request and a short time-out keep the test quick. The delay of 0 also
      // makes the next request follow as soon as an ad ends.
      controller->minDelay = controller->maxDelay = 0;
      controller->impressionTimeout = 1;
      panelWidget = &panel;
    });
  }
  Player player;
  AdsController* controller = nullptr;
  Panel* panelWidget = nullptr;
};

TEST_F(NativeAd, ThePanelShowsOnlyAfterTheImpressionAndEndsOnCloseOrTimeOut) {
  player.Frames(3);
  ASSERT_EQ(player.ads->Waiting(AdKind::Native), 1) << "a delay of 0 asks at once";
  player.ads->Fill(AdKind::Native);
  player.Frames(3);
  ASSERT_EQ(player.ads->shows.size(), 1U);
  EXPECT_TRUE(panelWidget->object->IsActive());
  // The panel is active but transparent until the impression arrives, so the player never sees an
  // empty frame.
  EXPECT_EQ(panelWidget->opacity, 0) << "never shown empty";

  player.ads->Impression();
  EXPECT_EQ(panelWidget->opacity, 1);
  // 3 s is well past the time-out, which must stop counting once the impression has come.
  player.Wait(3);
  EXPECT_TRUE(controller->isAdShowing) << "a visible ad stays until it is closed";
  controller->closeButton->onClick();
  EXPECT_FALSE(panelWidget->object->IsActive());
  EXPECT_EQ(player.ads->destroyed.size(), 1U);

  player.Frames(3);
  player.ads->Fill(AdKind::Native);
  player.Frames(3);
  ASSERT_EQ(player.ads->shows.size(), 2U);
  // This second ad gets no impression, so the time-out ends it: still there after 1.5 s, gone
  // after 2.5 s.
  player.Wait(1.5F);
  EXPECT_TRUE(controller->isAdShowing) << "a time-out of 1 waits 2 s";
  player.Wait(1);
  EXPECT_FALSE(controller->isAdShowing);
  EXPECT_FALSE(panelWidget->object->IsActive());
  EXPECT_EQ(player.ads->destroyed.size(), 2U);
  EXPECT_EQ(player.ads->Waiting(AdKind::Native), 1);
}

TEST(AdConsent, IsAskedOnceStoredAndPassedOnAtEveryStart) {
  Player player;
  player.Open("Garage");
  player.ClosePromptsUntil("موافقم");
  player.Tap("موافق نیستم");
  // The default of -1 tells a stored refusal, 0, from a question that was never answered.
  EXPECT_EQ(Prefs::GetInt("Tapsell_UserConsent", -1), 0);
  EXPECT_EQ(player.ads->consent, false);

  // A stored 1 is passed on as consent and a stored 2 as refusal.
  for (const auto& [stored, passed] : {std::pair{1, true}, {2, false}}) {
    Prefs::SetInt("Tapsell_UserConsent", stored);
    player.Restart();
    // Cleared so that a value left from before the restart cannot pass for one sent at this start.
    player.ads->consent.reset();
    player.Open("Garage");
    player.Frames(2);
    EXPECT_EQ(player.ads->consent, passed) << stored;
    // Of the prompts that the garage opens by itself, none asks again.
    for (int i = 0; i < 8; ++i) {
      EXPECT_FALSE(player.Sees("موافقم")) << stored;
      player.Press(Key::Escape);
    }
  }
  // The choice stays open to change: the loop ends with a stored 2, and agreeing through the
  // profile makes it 1.
  player.Tap("Profile");
  player.Tap("تبلیغات");
  player.Tap("موافقم");
  EXPECT_EQ(Prefs::GetInt("Tapsell_UserConsent"), 1);
}

}  // namespace
}  // namespace Tovra
