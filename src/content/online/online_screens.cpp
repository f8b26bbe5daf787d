/*
 * Assembles the online parts of the garage and of the driving scenes: dialogs are laid out with
 * Kit, and their widgets are handed to the service components that run them. Small components here
 * fill the gaps between those services, such as a toast after a profile save or an interstitial on
 * return to the garage. In the garage the registration dialog comes first, because the profile
 * dialog opens it; the profile in turn supplies the button that opens the ad consent. Avatar
 * pictures are drawn once and shared by the profile's card, editor and preview.
 */
#include "content/online/online_screens.h"

#include "platform/paint/painter.h"
#include "platform/storage/prefs.h"
#include "platform/ui/modal.h"
#include "platform/ui/toast.h"
#include "services/ad_placements.h"
#include "services/ads_video.h"
#include "services/green_coin_manager.h"
#include "services/leaderboard_manager.h"
#include "services/leaderboard_ui.h"
#include "services/player_profile.h"
#include "services/profile_prefs.h"
#include "services/register_manager.h"

namespace Tovra {
namespace {

using namespace Theme;

// Keeps a way to register in view until the player has done so.
class ShownWhileUnregistered : public Component {
 public:
  // The object to show or hide, which is set by whoever adds the component and may be a different
  // one from the component's own.
  Ref<Object> target;
  // Read again on each frame, so the target disappears soon after a registration stores USER_ID,
  // without any signal from the registration dialog.
  void OnFrame() override { SetActive(target, !Prefs::Has(ProfilePrefs::USER_ID)); }
};

// Kept through PerGame and not in the component, so the count survives the garage being built anew
// for the next visit.
struct Garages {
  int visits = 0;
};

// Waits for the interstitial to load, then asks for it once the drive's result and whatever dialog came with it have
// been closed; only after a drive, never on the way in.
class InterstitialOnReturn : public Component {
 public:
  Ref<AdiveryInterstitialManager> interstitial;
  void OnStart() override {
    // The count is raised before the comparison: the first garage gives 1 and asks for nothing,
    // the second gives 2 and starts the routine.
    if (++PerGame<Garages>().visits > 1) Start(AskWhenNothingIsOpen());
  }

 private:
  Routine AskWhenNothingIsOpen() {
    // The fixed wait comes first, so that dialogs which open shortly after the garage are already
    // up when the loop looks for them. A dialog opened later than that, while none is shown, does
    // not hold the ad back.
    co_await Seconds(2);
    while (Modal::AnyShown()) co_await NextFrame();
    // The reference is tested here, after the waits, because the manager may have gone in the
    // meantime.
    if (interstitial) interstitial->Ads();
  }
};

// The profile editor keeps how a save went to the log; this tells the player too.
class SaveOutcome : public Component {
 public:
  Ref<EditProfileManager> editor;

  // After the editor has taken the press.
  void Pressed() {
    // Without an editor or its name field there is nothing to compare, so the press is ignored.
    if (!editor || !editor->nameInput) return;
    // The name is remembered in trimmed form, since the field may be edited again while the save
    // is running. OnFrame compares this copy with the stored name.
    wanted = Trim(editor->nameInput->Text());
    waiting = editor->isSaving;
    // A save that is not under way straight after the press counts as refused for its short name.
    // No outcome is awaited then, so OnFrame stays quiet.
    if (!waiting) Toast::Show("نام باید دست\u200cکم ۳ حرف باشد", 3);
  }
  void OnFrame() override {
    // Runs on while a save is pending; the first frame with isSaving off is the one that reports.
    if (!waiting || !editor || editor->isSaving) return;
    // Cleared before the toast, so one press yields one report.
    waiting = false;
    // Success is judged by what is stored, not by an answer from the editor: both the name and the
    // avatar must match. If the stored name is still the old one, the player hears of a failure
    // even when the avatar matches.
    const bool stored = Prefs::GetString(ProfilePrefs::USER_NAME) == wanted &&
                        Prefs::GetInt(ProfilePrefs::PROFILE_AVATAR) == editor->selectedAvatar;
    if (stored) return Toast::Show("پروفایل ذخیره شد");
    // The reason is chosen by registration: with a USER_ID the text suggests a taken name or no
    // connection, without one it asks the player to register first.
    Toast::Show(Prefs::Has(ProfilePrefs::USER_ID) ? "ذخیره نشد؛ شاید این نام مال کس دیگری است یا اینترنت وصل نیست"
                                                  : "برای تغییر نام، اول ثبت\u200cنام کن",
                3);
  }

 private:
  // Meaningful from a press until the save's outcome has been shown.
  std::string wanted;
  bool waiting = false;
};

// Shared by the garage's board and the driving scene's list. No references to the labels leave
// this function; they are told apart by their names, so a renamed label has to be followed
// wherever the name is used.
Template LeaderboardRow() {
  return Kit::WidgetTemplate("LeaderboardRow", [](Widget& parent) -> Widget& {
    Panel& row = Kit::Tile(parent).AtLeast(0, kTouch);
    Kit::Text(row).Bold().Paint(kAccent).Centered().Width(56).Named("RankText");
    Kit::Text(row).SingleLine().FillWidth().Named("NameText");
    Kit::Text(row).Bold().LeftAligned().Named("ScoreText");
    return row;
  });
}

// Returns the dialog's object so that the profile can open it. The dialog lies among the garage's
// prompts, where its rank sets its place relative to the others.
Object& AddRegistration(const GarageScreen& garage) {
  auto& manager = NewObject("Registration").Add<RegisterManager>();
  const Kit::Sheet dialog = Kit::Dialog(garage.prompts, "ثبت\u200cنام", 560);
  garage.prompts.Rank(dialog.root, PromptRank::Registration);
  manager.registerPanel = dialog.root.object;
  Kit::Note(dialog.body, "با ثبت\u200cنام نامت در جدول دریفت و سکهٔ سبز دیده می\u200cشود.");
  manager.nameInput = Kit::Field(dialog.body, "نام (دست\u200cکم ۳ حرف)").Named("RegisterName");
  TextField& phone = Kit::Field(dialog.body, "شماره تلفن").Named("RegisterPhone");
  // The limit applies to the phone field; the name field gets none here, and its caption tells the
  // player the minimum of 3 letters.
  phone.mostLetters = 20;
  manager.phoneInput = phone;
  manager.messageText = Kit::Note(dialog.body).Paint(kAccent);
  Panel& buttons = Kit::Row(dialog.body);
  manager.registerButton =
      Kit::PrimaryButton(buttons, "ثبت\u200cنام").FillWidth().OnClick(manager, &RegisterManager::Register);
  // Presses the dialog's own close button, so that both ways out run the same handlers.
  Kit::TextButton(buttons, "بعداً").OnClick([&close = dialog.close] { close.onClick(); });
  return *dialog.root.object;
}

// The opener comes from the profile dialog, which lets the player change the answer later.
void AddConsent(const GarageScreen& garage, Button& opener) {
  auto& consent = NewObject("AdConsent").Add<AdiveryManager>();
  consent.applySavedUserConsent = true;
  const Kit::Sheet dialog = Kit::Dialog(garage.prompts, "تبلیغات", 600);
  garage.prompts.Rank(dialog.root, PromptRank::AdConsent);
  Kit::Text(dialog.body,
            "برای سکهٔ سبز و جایزه\u200cها گاهی تبلیغ نشان می\u200cدهیم. آیا اجازه می\u200cدهی تبلیغ\u200cها "
            "برای تو شخصی\u200cسازی شوند؟");
  Kit::Note(dialog.body, "تبلیغ\u200cهای این نسخه نمونه\u200cاند و به هیچ شبکهٔ تبلیغاتی وصل نمی\u200cشوند.");
  Panel& buttons = Kit::Row(dialog.body);
  // Both answers take the same path: the choice is saved and applied first, then the dialog closes
  // as if by its close button.
  const auto choose = [&consent, &close = dialog.close](bool yes) {
    consent.SaveAndApplyConsent(yes);
    close.onClick();
  };
  Kit::PrimaryButton(buttons, "موافقم").FillWidth().OnClick([choose] { choose(true); });
  Kit::TextButton(buttons, "موافق نیستم").FillWidth().OnClick([choose] { choose(false); });
  // Opens by itself as long as no answer is stored under consentKey. A refusal is stored too, so
  // it also ends the asking.
  if (!Prefs::Has(consent.consentKey)) dialog.root.object->SetActive(true);
  dialog.OpenedBy(opener);
}

// Puts the preview and the name onto the garage's own widgets, then builds one dialog with the
// card and the editor side by side. The card, the editor and the components that help them sit on
// the dialog's root object.
void AddProfile(const GarageScreen& garage, Object& registration) {
  auto& preview = garage.avatar.object->Add<previewProfileImage>();
  preview.previewImage = garage.avatar;
  preview.profileSprites = AvatarPictures();
  garage.avatar.color = kWhite;
  garage.playerName.object->Add<PlayerNameUI>().playerNameText = garage.playerName;

  const Kit::Sheet dialog = Kit::Dialog(garage.dialogs, "پروفایل", 960);
  dialog.OpenedBy(garage.profile);
  Object& root = *dialog.root.object;
  Panel& columns = Kit::Row(dialog.body).AlignItems(Align::Start).Gap(24);

  // The card, at the right.
  auto& card = root.Add<UserProfileUI>();
  card.profileSprites = AvatarPictures();
  Panel& about = Kit::Column(columns).Width(420).Gap(12);
  Panel& who = Kit::Tile(about);
  card.profileImage = Kit::Symbol(who, "person", 88).Round(44);
  Panel& lines = Kit::Column(who).Gap(2).FillWidth();
  card.userNameText = Kit::Title(lines).SingleLine();
  card.userPhoneText = Kit::Note(lines).SingleLine();
  card.userIDText = Kit::Note(lines).TextSize(13).SingleLine();
  Panel& time = Kit::Tile(about);
  Kit::Note(time, "زمان بازی");
  card.playTimeText = Kit::Text(time).Bold().LeftAligned().FillWidth();
  Panel& licensed = Kit::Tile(about).Paint(kAccent.WithAlpha(0.18F));
  Kit::Symbol(licensed, "check", 32, kAccent);
  Panel& licence = Kit::Column(licensed).Gap(2).FillWidth();
  Kit::Text(licence, "گواهینامهٔ رانندگی").Bold();
  card.licenseNameText = Kit::Note(licence).SingleLine();
  // The licensed and the unlicensed tile are both built, and the card gets the object of each, so
  // that it can show the one that fits.
  card.activeLicense = licensed.object;
  Panel& unlicensed = Kit::Tile(about);
  Kit::Symbol(unlicensed, "lock", 32, kMuted);
  Kit::Note(unlicensed, "هنوز گواهینامه نداری؛ آزمون رانندگی را بگذران.").FillWidth();
  card.inactiveLicense = unlicensed.object;

  // The editor, at the left.
  auto& editor = root.Add<EditProfileManager>();
  editor.profileSprites = AvatarPictures();
  Panel& edit = Kit::Column(columns).FillWidth().Gap(12);
  Kit::Note(edit, "نام");
  editor.nameInput = Kit::Field(edit, "نام تازه").Named("ProfileName");
  Kit::Note(edit, "تصویر");
  Panel& avatars = Kit::Row(edit);
  editor.previewImage = Kit::Symbol(avatars, "person", 64).Round(32);
  Panel& choices = Kit::Grid(avatars, 3).FillWidth();
  for (int i = 0; i < int(AvatarPictures().size()); ++i) {
    // Names count from 1 and indices from 0: the button Avatar1 selects picture 0.
    Button& choice = choices.Child<Button>(Format("Avatar{0}", i + 1)).Paint(kRaised).Round(kRadius).Height(kTouch);
    choice.Arrange(Flow::Row).Justify(Align::Center).AlignItems(Align::Center);
    Kit::Symbol(choice, "person", 44).picture = AvatarPictures()[size_t(i)];
    // The index is captured by value, as the loop variable is gone by the time of the press; the
    // editor is captured by reference.
    choice.OnClick([&editor, i] { editor.SelectAvatar(i); });
  }
  auto& outcome = root.Add<SaveOutcome>();
  outcome.editor = editor;
  // The order of the two handlers matters: Pressed reads isSaving, which SaveProfile has to have
  // set already. Swapped, a valid name would be reported as too short.
  Kit::PrimaryButton(edit, "ذخیره", "check")
      .OnClick(editor, &EditProfileManager::SaveProfile)
      .OnClick(outcome, &SaveOutcome::Pressed);

  Panel& more = Kit::Row(dialog.body);
  Button& signUp = Kit::TextButton(more, "ثبت\u200cنام", "person");
  // The profile is hidden before the registration opens, because the two are separate dialogs and
  // neither closes the other.
  signUp.OnClick([&root, &registration] {
    SetActive(&root, false);
    registration.SetActive(true);
  });
  root.Add<ShownWhileUnregistered>().target = signUp.object;
  Button& consent = Kit::TextButton(more, "تبلیغات", "shield");
  Kit::Spacer(more);
  auto& wipe = root.Add<DeleteDataManager>();
  Kit::TextButton(more, "پاک کردن همهٔ داده\u200cها").OnClick(wipe, &DeleteDataManager::OpenDeletePanel);
  // Built over the profile dialog, so the question stands in front of it. The first button merely
  // opens this panel; deletion starts from the confirm button inside.
  const Kit::Sheet confirm = Kit::Dialog(dialog.root, "همه چیز پاک شود؟", 520);
  wipe.confirmPanel = confirm.root.object;
  Kit::Text(confirm.body,
            "سکه\u200cها، ماشین\u200cها، پیشرفت و ثبت\u200cنام پاک می\u200cشوند و بازی بسته می\u200cشود.");
  Panel& answers = Kit::Row(confirm.body);
  Kit::PrimaryButton(answers, "پاک کن").FillWidth().Paint(kBad).OnClick(wipe, &DeleteDataManager::ConfirmDelete);
  Kit::TextButton(answers, "انصراف").FillWidth().OnClick(wipe, &DeleteDataManager::CancelDelete);
  // Called last, when the button that reopens the consent exists.
  AddConsent(garage, consent);
}

// One dialog serves two boards. GreenLeaderboardUI receives a single title, list and state text
// along with both tabs, so the boards share the same widgets.
void AddLeaderboards(const GarageScreen& garage) {
  const Kit::Sheet dialog = garage.AddMenu("podium", "رتبه\u200cها", 720, 600);
  auto& board = dialog.root.object->Add<GreenLeaderboardUI>();
  board.titleText = dialog.title;
  Panel& tabs = Kit::Row(dialog.body);
  // The highlight is made first and the button over it is painted clear, so the highlight shows
  // through while its object is active. With the order reversed, it would cover the caption.
  const auto addTab = [&tabs](const std::string& caption, Ref<Button>& button, Ref<Object>& highlight) {
    Panel& place = Kit::Stack(tabs).FillWidth().Height(kTouch);
    highlight = Kit::Stack(place).Fill().Paint(kAccent).Round(kRadius).object;
    button = Kit::TextButton(place, caption).Fill().Paint(kClear);
  };
  addTab("دریفت", board.driftTabButton, board.driftTabHighlight);
  addTab("سکهٔ سبز", board.greenTabButton, board.greenTabHighlight);
  board.refreshButton = Kit::IconButton(tabs, "refresh").Paint(kRaised);
  board.myRankText = Kit::Text(dialog.body).Bold().Paint(kAccent);
  // The rank label must exist before the list, which is given its object.
  ScrollList& list = Kit::List(dialog.body, "", "podium", board.myRankText->object);
  board.contentParent = list;
  board.stateText = Kit::EmptyNote(list);
  board.rowPrefab = LeaderboardRow();
}

// Both result messages are made up front and handed over as objects. The amount of 50 coins is
// written out in two texts here and is not read from Ads_Video, so a change of the reward has to
// reach both.
void AddRewardedVideo(const GarageScreen& garage) {
  auto& video = NewObject("RewardedVideo").Add<Ads_Video>();
  video.Faild = Kit::Message(garage.dialogs, "جایزه\u200cای نگرفتی",
                             "تبلیغی آماده نبود یا تا پایان دیده نشد. کمی بعد دوباره امتحان کن.")
                    .root.object;
  video.Sucssesd = Kit::Message(garage.dialogs, "۵۰ سکه گرفتی!", "ممنون که تبلیغ را تا پایان دیدی.").root.object;
  garage.AddReward("video", "ویدیوی جایزه\u200cدار", "۵۰ سکه برای دیدن یک تبلیغ")
      .OnClick(video, &Ads_Video::ShowRewardedAd_click);
}

void AddAds(const GarageScreen& garage) {
  auto& interstitial = NewObject("Interstitial").Add<AdiveryInterstitialManager>();
  // The asking component sits on an object of its own and holds a reference to the manager that it
  // calls.
  NewObject("InterstitialOnReturn").Add<InterstitialOnReturn>().interstitial = interstitial;

  auto& native = NewObject("NativeAd").Add<AdsController>();
  // Beside the left rail and above the car's buy button, which it would otherwise cover. It lies under the side
  // sheets, and is not one of them: an open sheet moves the car aside, and the ad must not.
  Panel& corner = Kit::Stack(*garage.sheets.ParentWidget()).Fill();
  // The corner has just been added after the sheets under the same parent; moving the sheets to
  // the end puts them in front again.
  garage.sheets.object->MoveToEnd();
  // The offset of 104 plus the margin leaves room for the rail at the left, and 120 lifts the card
  // above the buy button.
  Panel& panel = Kit::Card(corner).Width(320).At(Anchor::kBottomLeft, {104 + kMargin, 120}).Gap(kGap);
  native.adPanel = panel;
  Panel& top = Kit::Row(panel);
  native.advertiser = Kit::Note(top).TextSize(13).SingleLine().FillWidth();
  native.closeButton = Kit::IconButton(top, "close", 40).Paint(kRaised);
  native.image = Kit::Stack(panel).Height(8).FillWidth().Round(4).Child<Image>("Banner").Fill();
  native.headline = Kit::Text(panel).Bold();
  native.description = Kit::Note(panel);
  native.cta = Kit::PrimaryButton(panel, "");
}

}  // namespace

const std::vector<Picture>& AvatarPictures() {
  // Made on the first call and kept for the rest of the run, so the returned reference stays valid
  // and repeated calls draw nothing.
  static const std::vector<Picture> pictures = [] {
    // The position in this list is the avatar's index, which is compared with the stored
    // PROFILE_AVATAR. Reordering the colours gives players another picture, so new ones belong at
    // the end.
    const Color colours[] = {Color::Hex(0xF2A33A), Color::Hex(0x4CB8E8), Color::Hex(0x6CCB77),
                             Color::Hex(0xE86A5C), Color::Hex(0xA07BE0), Color::Hex(0x8C9AA8)};
    std::vector<Picture> made;
    for (const Color colour : colours) {
      // A bust: the head, and the shoulders as the upper half of an ellipse.
      std::vector<Vec2> shoulders;
      // Gives 25 points from the left edge to the right: step 0 is (24, 112), step 12 the top at
      // (64, 78) and step 24 is (104, 112). The polygon's closing edge forms the flat base.
      for (int step = 0; step <= 24; ++step) {
        const float angle = kPi * float(step) / 24;
        shoulders.emplace_back(64 - 40 * std::cos(angle), 112 - 34 * std::sin(angle));
      }
      Painter painter(128, 128);
      // The smaller disc over the darker one leaves a rim 6 pixels wide.
      painter.Circle({64, 64}, 64, colour.Scaled(0.55F)).Circle({64, 64}, 58, colour);
      painter.Polygon(shoulders, kWhite.WithAlpha(0.92F)).Circle({64, 50}, 21, kWhite.WithAlpha(0.92F));
      made.push_back(painter.Finish());
    }
    return made;
  }();
  return pictures;
}

// The registration's object is the argument of AddProfile, which fixes the order of those two. The
// coin display joins the garage's wallets, while the wallet's screen opens from the left rail.
void AddOnlineGarage(const GarageScreen& garage) {
  AddProfile(garage, AddRegistration(garage));
  auto& display = garage.wallets.object->AddChild("GreenCoins").Add<GreenCoinDisplay>();
  display.displayText = Kit::Amount(garage.wallets, "green_coin");
  display.prefix = "";
  Button& greenCoins = Kit::MenuButton(garage.leftRail, "green_coin", "سکهٔ سبز");
  AddGreenCoinScreen(garage.dialogs, greenCoins);
  AddLeaderboards(garage);
  AddRewardedVideo(garage);
  AddAds(garage);
}

void AddOnlineDriving(const DrivingScene& scene) {
  NewObject("LeaderboardManager").Add<LeaderboardManager>();
  // The wallet runs here without a screen: none of its panels or buttons are set, unlike in the
  // garage.
  NewObject("GreenCoinManager").Add<GreenCoinManager>();
  auto& display = NewObject("GreenCoins").Add<GreenCoinDisplay>();
  display.displayText = Kit::Amount(scene.screen.wallets, "green_coin");
  display.prefix = "";

  Button& open = Kit::IconButton(scene.screen.menu, "trophy");
  const Kit::Sheet dialog = Kit::Dialog(scene.screen.dialogs, "جدول دریفت", 640, 560);
  dialog.OpenedBy(open);
  // The component sits on the dialog's root and shows a single list, so it needs neither tabs nor
  // a label for the player's rank.
  auto& board = dialog.root.object->Add<LeaderboardUI>();
  Panel& top = Kit::Row(dialog.body);
  Kit::Note(top, "بهترین دریفت\u200cکش\u200cها").FillWidth();
  board.refreshButton = Kit::IconButton(top, "refresh").Paint(kRaised);
  ScrollList& list = Kit::List(dialog.body, "", "podium");
  board.contentParent = list;
  board.stateText = Kit::EmptyNote(list);
  board.rowPrefab = LeaderboardRow();
}

void BuildAdDiagnosticsScene() {
  Canvas& canvas = Kit::Screen(NewObject("AdDiagnostics"));
  // The test component is on the canvas object, and the two buttons call it directly. Requesting
  // and showing are separate presses, so each step can be followed on its own in the log.
  auto& smoke = canvas.object->Add<TapsellRewardedSmokeTest>();
  Panel& card = Kit::Card(canvas).Width(560).Gap(12);
  Kit::Title(card, "آزمایش تبلیغ جایزه\u200cدار");
  Kit::Note(card, "درخواست و نمایش تبلیغ را با جزئیات در گزارش بازی می\u200cنویسد.");
  Panel& buttons = Kit::Row(card);
  Kit::PrimaryButton(buttons, "درخواست").FillWidth().OnClick(smoke, &TapsellRewardedSmokeTest::RequestTestAd);
  Kit::TextButton(buttons, "نمایش").FillWidth().OnClick(smoke, &TapsellRewardedSmokeTest::ShowTestAd);
}

}  // namespace Tovra
