// Stand-in ads, plainly labelled as such: a full-screen rewarded ad of a few seconds that can be watched to the end,
// skipped or clicked, a full-screen interstitial, and a native ad written into the game's own panel.
#include <map>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/core/time.h"
#include "platform/scene/scene.h"
#include "platform/ui/label.h"

namespace Tovra {
namespace {

// Counted from Request to its reply; a blank zone id is turned down after the same wait.
constexpr float kLoadSeconds = 0.8F;
constexpr float kRewardedSeconds = 5;
constexpr float kInterstitialSeconds = 3;
constexpr int kScreenOrder = 40;  // above every screen of the game, the loading panel included
constexpr Color kAdFill{0.1F, 0.12F, 0.16F, 1}, kAdAccent{0.3F, 0.75F, 0.95F, 1};

Label& AddText(Widget& parent, std::string text, float size, Color ink = kWhite) {
  Label& label = parent.Child<Label>("Label").TextSize(size).Centered();
  label.text = std::move(text);
  label.color = ink;
  return label;
}

Button& AddButton(Widget& parent, std::string text, Color fill) {
  Button& button = parent.Child<Button>("Button").Paint(fill).Round(12).AtLeast(180, 56).Pad(20, 4);
  button.Arrange(Flow::Row).AlignItems(Align::Center).Justify(Align::Center);
  button.label = AddText(button, std::move(text), 20);
  return button;
}

// The full-screen ad: a countdown, then a way out.
class PlaceholderAdScreen : public Component {
 public:
  AdShowNotices notices;
  bool rewarded = false;
  float secondsLeft = 0;
  Ref<Label> countdown;
  // `skip` is set only for a rewarded ad, while `close` is made for both kinds and stays hidden
  // until the countdown ends.
  Ref<Button> skip, close;

  void OnStart() override {
    if (notices.onImpression) notices.onImpression();
  }

  void OnFrame() override {
    // The countdown ends once: without this latch the reward would be given again in each later
    // frame.
    if (finished) return;
    secondsLeft -= Time::RealDelta();
    // Rounding up shows 5 for 4.2 seconds left and reaches 0 only when the time is used up; max
    // keeps a long last frame, say -1.2, from showing -1.
    SetText(countdown, Format("{0} ثانیه", std::max(0, int(std::ceil(secondsLeft)))));
    if (secondsLeft > 0) return;
    finished = true;
    SetText(countdown, rewarded ? "تبلیغ تا پایان دیده شد" : "تبلیغ تمام شد");
    // Both buttons answer to Escape, so the one is put away as the other appears.
    SetActive(skip, false);
    SetActive(close, true);
    // The reward comes with the end of the countdown and not with the closing, so a player who
    // then presses close has already been given it.
    if (rewarded && notices.onReward) notices.onReward();
  }

  void Click() const {
    if (notices.onClick) notices.onClick();
  }

  // Ends the ad and reports how, once. Destroying the object leads to OnDestroy, which calls this
  // again, and the flag makes that second call do nothing.
  void Leave(AdCompletion state) {
    if (std::exchange(closed, true)) return;
    if (notices.onClose) notices.onClose(state);
    Destroy(object);
  }

  // Covers an ad whose object goes away without a button being pressed, so that the caller still
  // hears onClose. After a normal leave `closed` is already true, and no second notice follows.
  void OnDestroy() override { Leave(AdCompletion::Unknown); }

 private:
  bool finished = false;
  bool closed = false;
};

// Builds the whole ad under one new object. The buttons' handlers hold `screen` by reference,
// which works because the buttons sit beneath the object that owns it; don't hand these handlers
// to anything that outlives it.
void OpenFullScreen(bool rewarded, AdShowNotices notices) {
  Object& root = NewObject("PlaceholderAd");
  Canvas& canvas = root.Add<Canvas>();
  canvas.order = kScreenOrder;
  canvas.Paint(kBlack);
  auto& screen = root.Add<PlaceholderAdScreen>();
  screen.notices = std::move(notices);
  screen.rewarded = rewarded;
  screen.secondsLeft = rewarded ? kRewardedSeconds : kInterstitialSeconds;

  Panel& card = canvas.Child<Panel>("Card").Paint(kAdFill).Round(24).Pad(48, 32).Size(760, Widget::kFit);
  card.Arrange(Flow::Column).AlignItems(Align::Stretch).Gap(20);
  AddText(card, rewarded ? "تبلیغ جایزه\u200cدار نمونه" : "تبلیغ نمونه", 16, kAdAccent);
  AddText(card, "اینجا جای یک تبلیغ است", 32).Bold();
  AddText(card,
          "این یک تبلیغ آزمایشی است: از هیچ شبکهٔ تبلیغاتی نمی\u200cآید و به "
          "جایی "
          "وصل "
          "نمی\u200cشود.",
          18, {0.75F, 0.78F, 0.82F, 1});
  screen.countdown = AddText(card, "", 22, kAdAccent);
  Panel& buttons = card.Child<Panel>("Buttons").Arrange(Flow::Row).Justify(Align::Center).Gap(16);
  AddButton(buttons, "بازدید از تبلیغ\u200cدهنده", kAdAccent.Scaled(0.6F)).OnClick([&screen] { screen.Click(); });
  // An interstitial gets no skip button, so its first way out is the close button after 3 seconds.
  if (rewarded) {
    screen.skip = AddButton(buttons, "رد کردن", {0.3F, 0.3F, 0.33F, 1}).Keys({Key::Escape}).OnClick([&screen] {
      screen.Leave(AdCompletion::Skipped);
    });
  }
  screen.close = AddButton(buttons, "بستن", {0.3F, 0.3F, 0.33F, 1}).Keys({Key::Escape}).Hidden().OnClick([&screen] {
    screen.Leave(AdCompletion::Completed);
  });
}

// An id lives in `held` from its request until it is shown or destroyed, so one request gives one
// showing. A native ad then moves on to `natives`, where it stays until DestroyNative. Replies,
// refusals and native impressions wait in `pending` for Poll, so a caller never gets these from
// inside its own call; a full-screen ad tells its notices directly from its screen.
class PlaceholderAds final : public AdService {
 public:
  void Request(AdKind kind, const std::string& zoneId, AdRequestNotices notices) override {
    Later reply{.due = Time::RealNow() + kLoadSeconds};
    if (Trim(zoneId).empty()) {
      reply.action = [notices] { notices.onFailure("Zone id is empty"); };
    } else {
      const std::string adId = Format("placeholder-{0}", ++issued);
      // The kind is kept because Show and ShowNative each accept only their own.
      held[adId] = kind;
      reply.action = [notices, adId] { notices.onSuccess(adId); };
    }
    pending.push_back(std::move(reply));
  }

  void Show(const std::string& adId, AdShowNotices notices) override {
    const auto found = held.find(adId);
    // An id that is unknown, already shown or native is refused. A native one stays in `held` and
    // can still go to ShowNative.
    if (found == held.end() || found->second == AdKind::Native) return Refuse(notices);
    const bool rewarded = found->second == AdKind::Rewarded;
    // The kind is read above because erasing invalidates `found`.
    held.erase(found);
    OpenFullScreen(rewarded, std::move(notices));
  }

  void ShowNative(const std::string& adId, const NativeAdView& view, AdShowNotices notices) override {
    const auto found = held.find(adId);
    // The title and the button are required. A refusal for lack of them leaves the id held, so the
    // call can be repeated with a fuller view.
    if (found == held.end() || found->second != AdKind::Native || !view.title || !view.callToAction)
      return Refuse(notices);
    held.erase(found);
    auto& listener = natives[adId];
    // The click handler below is registered under this object, which has an address of its own on
    // the heap and is destroyed in DestroyNative.
    listener = std::make_unique<Tracked>();
    SetText(view.title, "تبلیغ نمونه: اینجا جای یک تبلیغ است");
    SetText(view.description, "تبلیغ آزمایشی؛ از هیچ شبکهٔ تبلیغاتی نمی\u200cآید.");
    SetText(view.advertiser, "تبلیغ\u200cدهندهٔ نمونه");
    if (view.callToAction->label) SetText(view.callToAction->label, "بیشتر بدانید");
    if (view.banner) view.banner->color = kAdAccent;
    if (notices.onClick) view.callToAction->onClick.Add(listener.get(), notices.onClick);
    // Due at once, so it goes out with the next Poll. The notice may be empty, which Poll checks
    // before calling.
    pending.push_back({Time::RealNow(), notices.onImpression});
  }

  void DestroyNative(const std::string& adId) override {
    // The id is in `held` before the ad is shown and in `natives` afterwards; erasing from both
    // covers either case, and an unknown id changes nothing.
    natives.erase(adId);
    held.erase(adId);
  }

  void SetConsent(bool /*consent*/) override {}

  void Poll() override {
    const double now = Time::RealNow();
    std::vector<Later> due;
    // Due entries are moved out before any is run, since an action may call Request or Show and so
    // add to `pending` during the loop. What it adds waits for a later Poll.
    std::erase_if(pending, [&](Later& later) {
      if (later.due > now) return false;
      due.push_back(std::move(later));
      return true;
    });
    for (const Later& later : due) {
      if (later.action) later.action();
    }
  }

 private:
  struct Later {
    double due = 0;
    std::function<void()> action;
  };

  void Refuse(const AdShowNotices& notices) {
    // The notices are copied into the action, because the reference may be gone by the time Poll
    // runs it.
    pending.push_back({Time::RealNow(), [notices] {
                         if (notices.onFailure) notices.onFailure("No ad is loaded under this id");
                       }});
  }

  int issued = 0;
  std::map<std::string, AdKind> held;
  std::map<std::string, std::unique_ptr<Tracked>> natives;
  std::vector<Later> pending;
};

}  // namespace

std::shared_ptr<AdService> MakePlaceholderAds() { return std::make_shared<PlaceholderAds>(); }

}  // namespace Tovra
