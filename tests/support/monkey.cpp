/*
 * Plays the game at random for soak tests, with choices drawn from a seeded source. Act makes one
 * weighted choice, carries it out and ends in Check, and it returns false once the test has
 * failed, so a caller can loop on it. GoHome leads back to an uncovered garage and counts the live
 * objects once per arrival, which lets a caller compare visits and notice growth. The counters and
 * the list of scenes seen tell how much ground a run covered.
 */
#include "support/monkey.h"

#include "platform/scene/private/world.h"
#include "platform/vehicle/car_controller.h"
#include "services/green_coin_manager.h"
#include "shell/currency_manager.h"
#include "shell/fake_loading_panel.h"
#include "shell/player_xp_manager.h"
#include "support/screen_reader.h"

namespace Tovra {
namespace {

using Kind = InputEvent::Kind;

const std::string kDrive = "رانندگی";  // the garage's big button, which nothing may cover when it is calm

void Count(const Object& object, Census& census) {
  ++census.objects;
  census.components += object.Components().size();
  for (const Object* child : object.Children()) Count(*child, census);
}

// Climbs from the widget under a point to the nearest one that accepts the pointer, and gives null
// if there is none. A tap on a button's label thus counts as a tap on the button.
Widget* Taker(Widget* widget) {
  while (widget && !widget->takesPointer) widget = widget->ParentWidget();
  return widget;
}

// Keeps a widget only if a tap on its centre would really reach it, so anything behind a popup is
// left out. Scroll lists are not offered, because scrolling is an action of its own in Act, but
// their children are still searched.
void Collect(Widget& widget, std::vector<Widget*>& found) {
  if (widget.takesPointer && !dynamic_cast<ScrollList*>(&widget) && !widget.rect.IsEmpty() && widget.IsUsable() &&
      Taker(Ui::WidgetAt(widget.rect.Center())) == &widget) {
    found.push_back(&widget);
  }
  for (Widget* child : widget.ShownChildren()) Collect(*child, found);
}

std::string ScreenText() {
  std::string text;
  for (const SeenLabel& seen : ReadScreen()) text += seen.cover > 0.3F ? "" : "\n  " + seen.label->text;
  return text;
}

bool IsLoading() {
  const std::string& scene = Scenes::ActiveName();
  const auto* panel = Find<FakeLoadingPanel>();
  // The panel may be missing from a scene or have no root, so both are tested before asking
  // whether it is shown.
  return scene == "Startup" || scene == "LoadingScene" || (panel && panel->panelRoot && panel->panelRoot->IsShown());
}

// What a player types into a field: a name, digits, a code, nothing, or far too much.
std::string SomeText(RandomSource& random) {
  static const std::vector<std::string> kTexts = {"",
                                                  "علی",
                                                  "راننده\u200cی شب",
                                                  "09121234567",
                                                  "0",
                                                  "-5",
                                                  "99999999999999999999",
                                                  "TOVRA2026",
                                                  "' OR 1=1 --",
                                                  "{\"a\":",
                                                  "%s%n%x",
                                                  "\xF0\x9F\x9A\x97 \xD8\xA7",
                                                  std::string(600, 'x')};
  return random.Pick(kTexts);
}

}  // namespace

Census TakeCensus() {
  Census census;
  for (const Object* root : World::Get().roots) Count(*root, census);
  return census;
}

// Lays the interface out first, so the positions tested are up to date. The pointers are not owned
// and should be used before further frames run, as those may remove widgets.
std::vector<Widget*> Reachable() {
  std::vector<Widget*> found;
  for (Canvas* canvas : Ui::LayOut()) Collect(*canvas, found);
  return found;
}

Monkey::Monkey(Player& player, uint64_t seed) : player(player), random(seed) {
  // The flag stays set when the game moves on to another scene; only GoHome clears it. The
  // callback holds this, so a Monkey must stay where it is in memory while subscribed.
  Scenes::OnActiveSceneChanged.Add(&subscriber, [this](const std::string& /*from*/, const std::string& to) {
    freshGarage = freshGarage || to == "Garage";
  });
}

void Monkey::Frames(int count) {
  // Measures by the game's clock. Frames that Player runs within its own calls, such as Tap or
  // WaitForScene, are not added to played.
  const double before = Time::Now();
  player.Frames(count);
  played += Time::Now() - before;
}

bool Monkey::Act() {
  if (IsLoading()) {
    Frames(10);
    return Check("loading");
  }
  const bool driving = Scenes::ActiveName() != "Garage" && Find<CarController>() != nullptr;
  // One roll is tested against rising limits, so each share is the gap between two of them: a tap
  // in the garage takes 0.12 to 0.8, or 68 percent. While driving, the first branch takes
  // everything below 0.85, which leaves Escape only 1 percent and taps none. Without restarts,
  // their half percent goes to going home.
  const float roll = random.Value();
  std::string act;
  if (driving && roll < 0.85F) {
    act = "driving";
    Drive();
  } else if (roll < 0.12F && Scenes::ActiveName() == "Garage" && player.CanTap(kDrive)) {
    act = "setting off";
    player.Tap(kDrive);
    TapSomething();
  } else if (roll < 0.8F) {
    act = "a tap";
    TapSomething();
  } else if (roll < 0.86F) {
    act = "Escape";
    player.Press(Key::Escape);
  } else if (roll < 0.9F) {
    act = "scrolling";
    const Vec2 from{random.Range(300, 980), random.Range(200, 520)};
    player.Drag(from, from + Vec2(random.Range(-200, 200), random.Range(-300, 300)));
  } else if (roll < 0.93F) {
    act = "a new day";
    player.now = player.now.AddDays(random.RangeInt(1, 3));
    ++days;
    Frames(5);
  } else if (roll < 0.935F && restartsGame) {
    act = "a restart";
    Restart();
  } else if (roll < 0.97F) {
    act = "going home";
    // GoHome returns false only when the test has a failure, so there is nothing more to check.
    if (!GoHome()) return false;
  } else {
    act = "waiting";
    Frames(random.RangeInt(1, 150));
  }
  // The scene is read after the act, so a failure names where the act ended, which may not be
  // where it began.
  return Check(act + " in " + Scenes::ActiveName());
}

void Monkey::TapSomething() {
  const std::vector<Widget*> offered = Reachable();
  if (offered.empty()) return Frames(5);
  Widget* widget = random.Pick(offered);
  ++taps;
  if (auto* slider = dynamic_cast<Slider*>(widget)) {
    const float to = random.Value();
    player.Drag(slider->PointOf(slider->Value()), {slider->rect.x + slider->rect.width * to, slider->rect.Center().y});
    return;
  }
  // Press and release fall in separate frames, so the game sees the finger down before it is
  // lifted.
  player.PostTouch(Kind::TouchDown, widget->rect.Center());
  Frames(1);
  player.Lift();
  Frames(1);
  if (TextField* field = TextField::Focused(); field && random.Chance(0.8F)) {
    // Moves the cursor to the end first, because Backspace removes only what stands before it.
    Input::Post({.kind = Kind::KeyDown, .key = Key::End});
    for (size_t i = 0; i < field->Text().size(); ++i) Input::Post({.kind = Kind::KeyDown, .key = Key::Backspace});
    Input::Post({.kind = Kind::Text, .text = SomeText(random)});
    player.Press(random.Chance(0.7F) ? Key::Enter : Key::Escape);
  }
  Frames(random.RangeInt(1, 40));
}

void Monkey::Drive() {
  static const std::vector<std::vector<Key>> kPlans = {
      {Control::Throttle},
      {Control::Throttle, Control::Left},
      {Control::Throttle, Control::Right},
      {Control::Throttle, Control::Nitro},
      {Control::Throttle, Control::Handbrake, Control::Left},
      {Control::Throttle, Control::Handbrake, Control::Right},
      {Control::Brake},
      {Control::Brake, Control::Left},
      {},
  };
  ++drives;
  const std::vector<Key>& keys = random.Pick(kPlans);
  for (Key key : keys) player.SetKey(key, true);
  Frames(random.RangeInt(10, 200));
  for (Key key : keys) player.SetKey(key, false);
  // One more frame lets the game notice the released keys before the next act.
  Frames(1);
}

void Monkey::Restart() {
  // Counted first, so that a census taken from now on carries the number of the new run.
  ++restarts;
  player.Restart();
  player.WaitForScene("Garage");
}

bool Monkey::GoHome() {
  for (Key key :
       {Control::Throttle, Control::Brake, Control::Left, Control::Right, Control::Handbrake, Control::Nitro}) {
    // A key still held would keep steering or accelerating on the way home, so all driving keys
    // are let go.
    player.SetKey(key, false);
  }
  for (int press = 0; press < 16; ++press) {
    // Waits out a loading screen before pressing anything, for at most 120 * 25 = 3000 frames per
    // attempt, so a stuck load ends in the failure below and not in an endless loop.
    for (int wait = 0; wait < 120 && IsLoading(); ++wait) Frames(25);
    if (Scenes::ActiveName() == "Garage" && player.CanTap(kDrive)) {
      // Reads and clears the flag in one step, so each arrival in the garage is counted once,
      // however often GoHome is called there.
      if (std::exchange(freshGarage, false)) {
        censuses.push_back(TakeCensus());
        censuses.back().run = restarts;
      }
      // A pause or slow motion left behind by a closed screen would show up here as a time scale
      // other than 1.
      EXPECT_EQ(Time::Scale(), 1) << "in the garage";
      return !testing::Test::HasFailure();
    }
    player.Press(Key::Escape);
    Frames(3);
  }
  ADD_FAILURE() << "No way back to a calm garage from " << Scenes::ActiveName() << ":" << ScreenText();
  return false;
}

bool Monkey::Check(const std::string& after) {
  scenesSeen.insert(Scenes::ActiveName());
  // Scenes are recorded even when balances are not checked. HasFailure looks at the whole test, so
  // an earlier failure also stops the run.
  if (!checksBalances) return !testing::Test::HasFailure();
  EXPECT_GE(CurrencyManager::Coins(), 0) << "after " << after;
  EXPECT_GE(Prefs::GetInt(PlayerXPManager::kDiamondsKey), 0) << "after " << after;
  EXPECT_GE(Prefs::GetInt(GreenCoinManager::PREF_TOTAL), 0) << "after " << after;
  return !testing::Test::HasFailure();
}

}  // namespace Tovra
