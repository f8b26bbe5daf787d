/*
 * Drives the shell's start-up prompts, update panel, toast, click sounds and frame-rate window
 * through a simulated player, and checks what becomes visible, logged, heard or stored. Some tests
 * open the real garage and tap buttons by caption; the others stage a few bare objects and assign
 * the component's fields by hand. What one start leaves for the next travels through Prefs, so the
 * order of seeding, opening and restarting decides each result. Counters such as Heard and Logged
 * are compared with a value read earlier wherever the garage may already have added to them.
 */
#include "content/kit/kit.h"
#include "platform/ui/toast.h"
#include "shell/fps_display.h"
#include "shell/global_button_click_sfx.h"
#include "shell/random_activator.h"
#include "shell/update_popup_panel.h"
#include "support/player.h"

namespace Tovra {
namespace {

constexpr const char* kWelcome = "به توورا خوش آمدی!";
constexpr const char* kFollow = "توورا را دنبال کن";
constexpr const char* kRate = "از توورا راضی هستی؟";
constexpr const char* kNews = "تازه\u200cهای این نسخه";

// The shell's prompts that the garage shows on one start, in the order they come, closing each prompt seen.
std::vector<std::string> PromptsOfAStart(Player& player) {
  player.Open("Garage");
  std::vector<std::string> seen;
  // Looks the object up afresh on every call, and counts any shown child as an open prompt,
  // whether or not its title is in the list below.
  const auto anyOpen = [] { return !FindObject("Prompts")->Get<Widget>()->ShownChildren().empty(); };
  // The limit of 12 ends the loop when a prompt ignores Escape, so the test fails on its list
  // instead of hanging.
  for (int i = 0; i < 12 && anyOpen(); ++i) {
    for (const char* title : {kWelcome, kFollow, kRate, kNews}) {
      // A prompt that survives its Escape is recorded again on the next pass, so a list with one
      // title also proves that one key press closed it. Other prompts are closed without being
      // recorded: an empty result means none of these four, not an empty screen.
      if (player.Sees(title)) seen.emplace_back(title);
    }
    player.Press(Key::Escape);
  }
  return seen;
}

TEST(StartPrompts, EachIsSeenOnItsOwnStartOneAtATime) {
  Player player;
  // Across the restarts the sequence is: start 1 welcome, start 2 nothing, start 3 follow, start 4
  // rate, start 5 nothing.
  EXPECT_THAT(PromptsOfAStart(player), testing::ElementsAre(kWelcome));
  EXPECT_EQ(Prefs::GetInt(RandomActivator::kLaunchCountKey), 1);
  player.Restart();
  EXPECT_THAT(PromptsOfAStart(player), testing::IsEmpty());
  player.Restart();
  // The follow rewards, which ask the same, wait for the next start.
  const auto followRewardsSeen = [&player] { return player.Logged("Prompt in front: ما را دنبال کن"); };
  // Read before the third start, so that a follow reward logged on an earlier start does not count
  // against this one.
  const int before = followRewardsSeen();
  EXPECT_THAT(PromptsOfAStart(player), testing::ElementsAre(kFollow));
  EXPECT_EQ(followRewardsSeen(), before);
  player.Restart();
  player.Open("Garage");
  player.ClosePromptsUntil(kRate);
  player.Look("rate_prompt");
  player.Tap("امتیاز دادن");
  EXPECT_THAT(player.openedLinks, testing::ElementsAre(testing::HasSubstr("/app/com.kelmorstudio.tovra")));
  player.Press(Key::Escape);
  player.Restart();
  EXPECT_THAT(PromptsOfAStart(player), testing::IsEmpty());
}

// Only an installation that ran before the update has news of it, and sees them once.
TEST(StartPrompts, TheNewsOfAnUpdateAreForThoseWhoPlayedBeforeIt) {
  Player player;
  // These values stand in for earlier launches and must be written before the garage opens. With
  // both panel flags at 1 the follow and rate prompts stay away, which leaves the news alone in
  // the list.
  Prefs::SetInt("PLAYER_FIRST_TIME", 1);
  Prefs::SetInt(RandomActivator::kLaunchCountKey, 9);
  Prefs::SetInt("RA_SocialPanelShown", 1);
  Prefs::SetInt("RA_RatePanelShown", 1);
  EXPECT_THAT(PromptsOfAStart(player), testing::ElementsAre(kNews));
  player.Restart();
  EXPECT_THAT(PromptsOfAStart(player), testing::IsEmpty());
}

TEST(StartPrompts, ThresholdsAndResetsCountAfresh) {
  Player player;
  Ref<RandomActivator> activator;
  Ref<Object> social, rate;
  const auto stage = [&](int socialAfter) {
    // Each call stages a new activator, which counts as one more launch. The threshold is copied
    // because it is a parameter of the outer lambda, while the handles are captured by reference
    // so that the test sees the newest objects.
    player.Stage([&, socialAfter] {
      social = &NewObject("Social");
      rate = &NewObject("Rate");
      activator = NewObject("Prompts").Add<RandomActivator>();
      activator->socialPanel = social;
      activator->ratePanel = rate;
      activator->showSocialAfterClosedLaunches = socialAfter;
    });
  };
  // A threshold below zero is already met on the first launch, so the social panel opens at once.
  stage(-4);
  EXPECT_TRUE(social->IsActive());
  EXPECT_FALSE(rate->IsActive());
  // Without the reset, the launch and the shown panel from the stage above would carry over into
  // the count below.
  activator->ResetPanelShowData();
  for (int start = 1; start <= 3; ++start) {
    stage(2);
    // With a threshold of 2, starts 1 and 2 pass with the panel closed and start 3 opens it.
    EXPECT_EQ(social->IsActive(), start == 3) << start;
  }
  // An empty address opens nothing and leaves the panel open.
  activator->OpenSocialPage();
  EXPECT_TRUE(player.openedLinks.empty());
  EXPECT_TRUE(social->IsActive());
}

TEST(UpdatePanel, ShowsUntilClosedUnderItsKey) {
  // Just the value 1 means closed: 2 still shows the panel, and 0 stands for a key that is not
  // written at all.
  for (const auto& [stored, shown] : std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {0, true}}) {
    // A new player per case has to start with empty Prefs: the round before has stored 1, which
    // would hide the panel in the last case.
    Player player;
    if (stored) Prefs::SetInt("Tovra_Update_1_1_Shown", stored);
    Ref<UpdatePopupPanel> update;
    Ref<Object> panel;
    player.Stage([&] {
      panel = &NewObject("News");
      update = NewObject("Update").Add<UpdatePopupPanel>();
      update->updatePanel = panel;
    });
    EXPECT_EQ(panel->IsActive(), shown) << stored;
    update->CloseAndSave();
    EXPECT_EQ(Prefs::GetInt("Tovra_Update_1_1_Shown"), 1);
  }
  Player player;
  // A panel that was never assigned is reported once in the log and otherwise tolerated.
  player.Stage([] { NewObject("Update").Add<UpdatePopupPanel>(); });
  EXPECT_EQ(player.Logged("FirstLoginUpdatePanel: updatePanel وصل نشده است."), 1);
}

TEST(Toast, IsDrawnOverTheSceneAndGoesAway) {
  Player player;
  player.OpenGarage();
  player.Tap("settings");
  player.Tap("حساب");
  player.Tap("کپی شناسه");
  EXPECT_TRUE(player.Sees("شناسه کپی شد"));
  player.Wait(2.5F);
  EXPECT_EQ(Toast::Shown(), "");
}

TEST(ClickSounds, EveryButtonClicksAlsoOneMadeLater) {
  Player player;
  player.OpenGarage();
  const int before = player.Heard("click");
  player.Tap("settings");
  EXPECT_EQ(player.Heard("click"), before + 1);
  Ref<Button> late;
  int ownClicks = 0;
  late = Kit::TextButton(*FindObject("GarageScreen")->Get<Widget>(), "دکمه تازه").Named("Late");
  late->onClick.Add(&*late, [&ownClicks] { ++ownClicks; });
  // Gives the periodic scan for buttons time to find the one just made.
  player.Wait(1.1F);
  // Raises the event directly instead of tapping, so the sound has to come from a listener on the
  // button itself. The total of two is one click for settings and one for this button, and its own
  // handler still runs once.
  late->onClick();
  EXPECT_EQ(ownClicks, 1);
  EXPECT_EQ(player.Heard("click"), before + 2);
  // Without a clip every button stays silent.
  GlobalButtonClickSFX::Instance->clickClip = nullptr;
  late->onClick();
  EXPECT_EQ(player.Heard("click"), before + 2);
}

TEST(ClickSounds, AButtonRewiredAfterTheScanStillClicks) {
  Player player;
  player.OpenGarage();
  player.Wait(1.1F);
  // The upgrade sheet wires its buttons afresh when it opens, long after the first scan.
  player.Tap("ارتقا");
  player.Slide("موتور", 1);
  // Read after the sheet is open and the slider moved, so that their sounds are left out. The
  // difference of exactly one shows that rewiring neither loses the sound nor doubles it.
  const int before = player.Heard("click");
  player.Tap("خرید ارتقا");
  EXPECT_EQ(Prefs::GetInt("hatch_UP_Engine"), 1);
  EXPECT_EQ(player.Heard("click"), before + 1);
}

TEST(RandomActivator, ALaunchCountAtItsLimitStaysThere) {
  Player player;
  // One more launch would overflow a signed int, which is undefined behaviour, so the count has to
  // stop at the maximum.
  Prefs::SetInt(RandomActivator::kLaunchCountKey, std::numeric_limits<int>::max());
  player.OpenGarage();
  EXPECT_EQ(Prefs::GetInt(RandomActivator::kLaunchCountKey), std::numeric_limits<int>::max());
}

TEST(FrameRateWindow, ColoursAndDecimals) {
  struct Case {
    float framesPerSecond;
    int decimals;
    Color color;
    std::string text;
  };
  const Color green{0, 1, 0, 1}, red{1, 0, 0, 1}, yellow{1, 0.92156863F, 0.015686275F, 1};
  // The colours do not run in the usual order: 30.2 is green, 29.9 and 10.1 are red, and 10 is
  // yellow. A negative number of decimals, as in the last case, must still give a readable number.
  const std::vector<Case> cases = {{29.9F, 1, red, "29.9"}, {30.2F, 1, green, "30.2"},      {10, 1, yellow, "10.0"},
                                   {10.1F, 1, red, "10.1"}, {25, 12, red, "25.0000000000"}, {50, -1, green, "50"}};
  for (const Case& c : cases) {
    // The frame rate is fixed when the player is made, so each case needs its own.
    Player player({.frameRate = c.framesPerSecond});
    Ref<FPSDisplay> display;
    player.Stage([&] {
      Canvas& canvas = NewObject("Canvas").Add<Canvas>();
      Panel& window = canvas.Child<Panel>("Window");
      window.Child<Label>("Number");
      display = window.object->Add<FPSDisplay>();
      display->nbDecimal = c.decimals;
    });
    // Long enough for a first reading even in the slowest case, where 0.7 seconds hold about seven
    // frames.
    player.Wait(0.7F);
    // Compares as many characters as the case lists, so for 12 decimals the first ten are checked.
    EXPECT_EQ(display->sFPS.substr(0, c.text.size()), c.text) << c.framesPerSecond;
    EXPECT_EQ(display->color, c.color) << c.framesPerSecond;
  }
}

TEST(FrameRateWindow, KeepsItsNumberWhileTimeStandsStill) {
  Player player({.frameRate = 40});
  Ref<FPSDisplay> display;
  Ref<ShowFPS> label;
  player.Stage([&] {
    Canvas& canvas = NewObject("Canvas").Add<Canvas>();
    Panel& window = canvas.Child<Panel>("Window");
    window.Child<Label>("Number");
    display = window.object->Add<FPSDisplay>();
    label = canvas.object->Add<ShowFPS>();
    label->fpsText = canvas.Child<Label>("Smoothed");
  });
  player.Wait(1);
  EXPECT_EQ(display->sFPS, "40.0");
  // At scale zero no game time passes between frames, and a rate worked out from that would be
  // meaningless; the last reading has to stay.
  Time::SetScale(0);
  player.Wait(1);
  EXPECT_EQ(display->sFPS, "40.0");
  Time::SetScale(1);
  // No frame has run since the scale was restored, so this is the text as it stood during the
  // pause.
  EXPECT_EQ(label->fpsText->text, "FPS : 40");
}

TEST(FrameRateWindow, IsDraggedByThePlayer) {
  Player player;
  player.OpenGarage();
  player.Tap("settings");
  player.Tap("کارایی");
  player.Tap("پنجره نرخ فریم");
  player.Press(Key::Escape);
  FPSDisplay* display = Find<FPSDisplay>();
  ASSERT_NE(display, nullptr);
  player.Frames(40);
  player.Look("frame_rate_window");
  // A copy, because the drag changes the rectangle that it is compared with.
  const Rect before = display->startRect;
  player.Drag(before.Center(), before.Center() + Vec2(300, 250));
  EXPECT_NEAR(display->startRect.x, before.x + 300, 20);
  EXPECT_NEAR(display->startRect.y, before.y + 250, 20);
}

// Switched off and on again in the settings, the window goes on measuring.
TEST(FrameRateWindow, UpdatesAgainOnceSwitchedBackOn) {
  Player player;
  player.OpenGarage();
  player.Tap("settings");
  player.Tap("کارایی");
  player.Tap("پنجره نرخ فریم");
  player.Wait(1);
  // This reference is used again after the window has been switched off and on, so the switch must
  // keep the component alive even though Find returns null in between.
  const FPSDisplay& display = *Find<FPSDisplay>();
  EXPECT_EQ(display.sFPS, "50.0");
  player.Tap("پنجره نرخ فریم");
  EXPECT_EQ(Find<FPSDisplay>(), nullptr);
  player.Tap("پنجره نرخ فریم");
  player.Press(Key::Escape);
  // A slower machine: 20 frames a second.
  for (int frame = 0; frame < 20; ++frame) player.GetEngine().Frame(0.05F, false);
  EXPECT_EQ(display.sFPS, "20.0");
  EXPECT_EQ(display.color, (Color{1, 0, 0, 1}));
  EXPECT_TRUE(player.Sees("20.0"));
}

TEST(FrameRateWindow, LeavesTheDialogsClosable) {
  Player player;
  player.OpenGarage();
  player.Tap("settings");
  player.Tap("کارایی");
  player.Tap("پنجره نرخ فریم");
  player.Press(Key::Escape);
  ASSERT_NE(Find<FPSDisplay>(), nullptr);
  // Each menu is paired with a text visible just inside it. Both ways out, Escape and the close
  // button, are tried while the frame-rate window is on.
  const std::pair<const char*, const char*> menus[] = {
      {"دستاوردها", "همه"}, {"جایزه\u200cها", "صندوقچه شانس"}, {"رانندگی", "کجا برویم؟"}};
  for (const auto& [menu, inside] : menus) {
    player.Tap(menu);
    EXPECT_TRUE(player.Sees(inside)) << menu << " does not open";
    player.Press(Key::Escape);
    EXPECT_FALSE(player.Sees(inside)) << menu << " stays open under the frame-rate window";
    player.Tap(menu);
    player.Tap("close");
    EXPECT_FALSE(player.Sees(inside)) << menu << " stays open under the frame-rate window";
  }
}

}  // namespace
}  // namespace Tovra
