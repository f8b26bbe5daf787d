/*
 * Turns a test's words, such as a label's text, into posted input events, and steps the engine by
 * hand so that the game reacts to them. Tap, Touch and Type find their target through Reach, which
 * reads the laid-out screen, climbs from a label to the widget that takes the pointer, and scrolls
 * lists to uncover it. Posted events need a frame to take effect, so Tap, Drag and Hold alternate
 * the two. The log, sounds, calendar and data folder belong to the player, not to the game, so
 * they outlast Restart.
 */
#include "support/player.h"

#include <dlfcn.h>
#include <link.h>

#include "content/content.h"
#include "platform/render/renderer.h"
#include "support/driver_allocations.h"
#include "support/screen_reader.h"

namespace Tovra {
namespace {

using Kind = InputEvent::Kind;

const char* ShotsFolder() { return std::getenv("TOVRA_SHOTS"); }

// Keeps the libraries that a drawing game has loaded, its graphics driver among them, in memory for the rest of the
// run, so that the leak checker can still name them, and leave their one-time allocations alone, when the run ends.
void KeepLoadedLibraries() {
  std::vector<std::string> libraries;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t /*size*/, void* found) {
        // The main program is listed with an empty name and needs no keeping.
        if (*info->dlpi_name) static_cast<std::vector<std::string>*>(found)->emplace_back(info->dlpi_name);
        return 0;
      },
      &libraries);
  // RTLD_NOLOAD brings in nothing new, and RTLD_NODELETE keeps a library mapped after later
  // dlclose calls.
  for (const std::string& library : libraries) dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// How far up from `a` one must go to hold `b` too.
int Kinship(const Object& a, const Object& b) {
  // For a label `a` and a button `b` in one row, step 0 tries the label itself and step 1 the row,
  // so the result is 1. Without a common ancestor it is 1000, above what KeepNearest accepts.
  int steps = 0;
  for (const Object* around = &a; around; around = around->Parent(), ++steps) {
    if (b.IsWithin(*around)) return steps;
  }
  return 1000;
}

Widget* Taker(Widget* widget) {
  while (widget && !widget->takesPointer) widget = widget->ParentWidget();
  return widget;
}

// Goes outward, so an inner list scrolls before the one around it. The layout after each scroll is
// needed because the next test reads the widget's new rectangle.
void ScrollTo(Widget& widget) {
  for (Widget* around = widget.ParentWidget(); around; around = around->ParentWidget()) {
    auto* list = dynamic_cast<ScrollList*>(around);
    // A centre within 8 units of the list's edge counts as out of view: in a list from 0 to 400, a
    // centre at 396 asks for a scroll of 196, the distance to the middle.
    if (!list || list->rect.Grown(-8).Contains(widget.rect.Center())) continue;
    list->ScrollBy(widget.rect.Center().y - list->rect.Center().y);
    Ui::LayOut();
  }
}

// Asking also scrolls, so even CanTap can move a list. The topmost widget at the centre may be a
// child such as a label, hence the climb through Taker.
bool IsUncovered(Widget& control) {
  ScrollTo(control);
  return Taker(Ui::WidgetAt(control.rect.Center())) == &control;
}

// Keeps the widgets with the closest common ancestor to a label that contains the text; ties all
// stay, so distances of 1, 3 and 1 leave two widgets. When no label matches, the distances remain
// 1000 while `nearest` starts at 999, and nothing is kept.
template <class T>
void KeepNearest(std::vector<T*>& widgets, const std::string& text) {
  std::map<T*, int> distances;
  for (T* widget : widgets) distances[widget] = 1000;
  for (const SeenLabel& seen : ReadScreen()) {
    if (!Contains(seen.label->text, text)) continue;
    for (auto& [widget, distance] : distances)
      distance = std::min(distance, Kinship(*seen.label->object, *widget->object));
  }
  int nearest = 999;
  for (const auto& [widget, distance] : distances) nearest = std::min(nearest, distance);
  std::erase_if(widgets, [&](T* widget) { return distances[widget] > nearest; });
}

void CollectNamed(Widget& widget, const std::string& name, std::vector<Widget*>& found) {
  if (widget.object->name == name) found.push_back(&widget);
  for (Widget* child : widget.ShownChildren()) CollectNamed(*child, name, found);
}

std::string ScreenText() {
  std::string text;
  for (const SeenLabel& seen : ReadScreen()) text += seen.cover > 0.3F ? "" : "\n  " + seen.label->text;
  return text;
}

}  // namespace

Player::Player(const PlayerOptions& options) : options(options) {
  if (const char* size = std::getenv("TOVRA_SIZE")) {
    // The parameter hides the member of the same name, and Launch reads the member, hence
    // `this->`.
    this->options.screenSize = {ParseInt(Split(size, 'x').front()).value(), ParseInt(Split(size, 'x').back()).value()};
  }
  Audio::OnPlayed.Add(&subscriber, [this](const SoundData& sound) { sounds.push_back(sound.name); });
  Launch();
  if (!options.dailyMissions) {
    // The empty list carries the player's current date, so it stands for the first day only.
    Prefs::SetString("Tovra_MissionDate", now.ToText("yyyyMMdd"));
    Prefs::SetString("Tovra_Missions", R"({"missions":[]})");
  }
}

// Ends the game before any member goes. Left to the declaration order, the subscriber, held keys
// and fingers would be destroyed while the game still ran.
Player::~Player() { game.reset(); }

// Each launch takes the next seed: a player made with seed 1 restarts on seed 2, over the same
// folder. TOVRA_SHOTS turns drawing on even when the options do not ask for it.
void Player::Launch() {
  std::optional<DriverAllocations> driver;
  if (options.draws || ShotsFolder()) driver.emplace();
  game.emplace(
      GameOptions{.engine = {.dataFolder = folder.path,
                             .display = options.draws || ShotsFolder() ? Display::Offscreen : Display::None,
                             .screenSize = options.screenSize,
                             .sound = options.sound,
                             .seed = options.seed++,
                             .http = network,
                             .ads = ads,
                             .calendar = [this] { return now; },
                             .openLink = [this](const std::string& link) { return openedLinks.push_back(link), true; },
                             .log = [this](Log::Level, std::string_view line) { log.emplace_back(line); }}});
  if (options.draws || ShotsFolder()) KeepLoadedLibraries();
}

void Player::Restart() {
  game.reset();
  // SetKey skips a key that is already listed as held, so a stale entry would swallow the first
  // press in the new game.
  heldKeys.clear();
  Launch();
}

void Player::Open(const std::string& scene) {
  OpenFirstScene(scene);
  Frames();
  WaitForScene(scene);
}

void Player::OpenGarage() {
  Open("Garage");
  ClosePrompts();
}

void Player::ClosePrompts() {
  // A scene without a Prompts object counts as having none open.
  const auto isOpen = [] {
    return FindObject("Prompts") && !FindObject("Prompts")->Get<Widget>()->ShownChildren().empty();
  };
  // The limit of 12 presses makes a prompt that keeps coming back fail the test instead of hanging
  // it.
  for (int i = 0; i < 12 && isOpen(); ++i) Press(Key::Escape);
  EXPECT_FALSE(isOpen()) << "A prompt does not close:" << ScreenText();
}

void Player::ClosePromptsUntil(const std::string& text) {
  for (int i = 0; i < 12 && !Sees(text); ++i) Press(Key::Escape);
  EXPECT_TRUE(Sees(text)) << "No prompt shows " << text << ":" << ScreenText();
}

void Player::Stage(std::function<void()> build, const std::string& name) {
  Scenes::Register(name, {std::move(build)});
  Scenes::Load(name);
  Frames();
}

void Player::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    if (!options.drawsEachFrame) {
      // The step comes from the options, not from a clock: at 50 frames a second it is 0.02
      // seconds, however long the frame takes to compute.
      game->engine.Frame(1 / options.frameRate, false);
      continue;
    }
    // The driver's allocations cannot be told from the game's here, so such a run checks for faults, not leaks.
    const DriverAllocations ignored;
    game->engine.Frame(1 / options.frameRate, true);
  }
}

void Player::Wait(float realSeconds) { Frames(RoundToInt(realSeconds * options.frameRate)); }

bool Player::WaitUntil(const std::function<bool()>& done, float realSeconds) {
  // Tests before each frame and once more after the last, so 10 seconds at 50 frames a second
  // allow 500 frames and 501 tests. With no time given, the condition is still tested once.
  for (int left = RoundToInt(realSeconds * options.frameRate); left > 0; --left, Frames()) {
    if (done()) return true;
  }
  return done();
}

void Player::WaitForScene(const std::string& scene) {
  // ASSERT_TRUE returns from this function only; the caller goes on with its next step.
  ASSERT_TRUE(WaitUntil([&] { return Scenes::ActiveName() == scene; }, 30))
      << "Still in " << Scenes::ActiveName() << ScreenText();
  Frames(3);
}

void Player::GoTo(const std::string& destination, const std::string& scene) {
  Tap("رانندگی");
  Tap(destination);
  WaitForScene(scene);
}

void Player::DriveDowntownAndBack(float throttleSeconds) {
  GoTo("مرکز شهر", "City");
  Hold(Control::Throttle, throttleSeconds);
  Press(Key::Escape);
  WaitForScene("Garage");
}

std::vector<Widget*> Player::Matches(const std::string& what, const std::string& beside) {
  std::vector<Widget*> exact, partial;
  for (const SeenLabel& seen : ReadScreen()) {
    // For "Race", a label "Race" is exact and "Race again" is partial.
    if (Contains(seen.label->text, what)) (seen.label->text == what ? exact : partial).push_back(seen.label);
  }
  // Names count as whole matches, so a control without text can be found too.
  for (Canvas* canvas : Ui::LayOut()) CollectNamed(*canvas, what, exact);
  for (std::vector<Widget*>* widgets : {&exact, &partial}) {
    // Matches are usually labels, while a touch needs the control around them. Those without one
    // are dropped, and so are scroll lists, or plain text inside a list would pass for something
    // to tap.
    for (Widget*& widget : *widgets) widget = Taker(widget);
    std::erase_if(*widgets, [](Widget* widget) { return !widget || dynamic_cast<ScrollList*>(widget); });
  }
  // A partial match only counts when nothing on offer matches in whole.
  if (std::ranges::none_of(exact, [](Widget* widget) { return IsUncovered(*widget); }))
    exact.insert(exact.end(), partial.begin(), partial.end());
  if (!beside.empty()) KeepNearest(exact, beside);
  return exact;
}

Widget* Player::Reach(const std::string& what, const std::string& beside, bool complains) {
  const std::vector<Widget*> matches = Matches(what, beside);
  for (Widget* control : matches) {
    // Usability is tested first because IsUncovered scrolls; an unusable match then moves no list
    // here.
    if (control->IsUsable() && IsUncovered(*control)) return control;
  }
  if (complains)
    ADD_FAILURE() << '"' << what << (matches.empty() ? "\" is not on the screen:" : "\" is covered or unusable:")
                  << ScreenText();
  return nullptr;
}

bool Player::CanTap(const std::string& what, const std::string& beside) { return Reach(what, beside, false); }

void Player::PostTouch(Kind kind, Vec2 point, int finger) {
  // Remembered because Lift has to release the finger where it last was.
  fingers[finger] = point;
  Input::Post({kind, finger, Ui::ToPixels(point)});
}

void Player::Tap(const std::string& what, const std::string& beside) {
  const Widget* control = Reach(what, beside);
  if (!control) return;
  PostTouch(Kind::TouchDown, control->rect.Center());
  Frames();
  // Lift reads the stored point and not the control, which the touch may have destroyed. It runs a
  // frame for the release, and the next line adds one for what the tap sets off.
  Lift();
  Frames();
}

void Player::Tap(Widget& control) {
  // The caller may hold a widget whose rectangle is out of date, as no Reach has laid it out.
  Ui::LayOut();
  ASSERT_TRUE(control.IsUsable() && IsUncovered(control)) << "The " << control.object->name << " cannot be tapped";
  PostTouch(Kind::TouchDown, control.rect.Center());
  Frames();
  Lift();
  Frames();
}

void Player::Touch(const std::string& what, int finger) {
  if (const Widget* control = Reach(what, "")) PostTouch(Kind::TouchDown, control->rect.Center(), finger);
  Frames();
}

void Player::Lift(int finger) {
  PostTouch(Kind::TouchUp, fingers[finger], finger);
  Frames();
}

void Player::Drag(Vec2 from, Vec2 to, int finger) {
  PostTouch(Kind::TouchDown, from, finger);
  // Four moves with frames between them give the game a path instead of a jump: from 0 to 100 they
  // land on 25, 50, 75 and 100. The frame after the loop lets the last move count before the
  // release.
  for (int step = 1; step <= 4; ++step) {
    Frames();
    PostTouch(Kind::TouchMove, from + (to - from) * float(step) / 4.F, finger);
  }
  Frames();
  Lift(finger);
}

void Player::Type(const std::string& field, const std::string& text) {
  Tap(field);
  ASSERT_TRUE(TextField::Focused()) << field << " is not a text field";
  // The caret goes to the end first, since Backspace removes what stands before it. No frame runs
  // until Enter is pressed, so the size read by the loop stays the same.
  Input::Post({.kind = Kind::KeyDown, .key = Key::End});
  for (size_t i = 0; i < TextField::Focused()->Text().size(); ++i)
    Input::Post({.kind = Kind::KeyDown, .key = Key::Backspace});
  Input::Post({.kind = Kind::Text, .text = text});
  Press(Key::Enter);
}

void Player::Slide(const std::string& beside, float value) {
  std::vector<Slider*> sliders = FindAll<Slider>();
  // Must come before KeepNearest, or a slider that cannot be dragged could win by standing closer
  // to the text.
  std::erase_if(sliders, [](const Slider* slider) { return !slider->takesPointer; });
  KeepNearest(sliders, beside);
  ASSERT_FALSE(sliders.empty()) << "No slider to drag beside " << beside;
  Slide(*sliders[0], value);
}

void Player::Slide(Slider& slider, float value) {
  Ui::LayOut();
  ASSERT_TRUE(slider.IsUsable() && IsUncovered(slider)) << "The slider " << slider.object->name << " cannot be dragged";
  Drag(slider.PointOf(slider.Value()), slider.PointOf(value));
}

void Player::SetKey(Key key, bool down) {
  // insert and erase tell whether the set changed, and only a change posts an event, so a key set
  // again in each frame sends a single KeyDown.
  if (down ? heldKeys.insert(key).second : heldKeys.erase(key) > 0)
    Input::Post({.kind = down ? Kind::KeyDown : Kind::KeyUp, .key = key});
}

void Player::Hold(Key key, float realSeconds) {
  SetKey(key, true);
  // At least one frame, so that Press, which holds for 0 seconds, is still seen as down.
  Frames(std::max(RoundToInt(realSeconds * options.frameRate), 1));
  SetKey(key, false);
  Frames();
}

bool Player::Sees(const std::string& text) {
  // Looser than the 0.3 of ScreenText: text behind a panel of alpha 0.5 is seen here but left out
  // of failure messages.
  return std::ranges::any_of(
      ReadScreen(), [&](const SeenLabel& seen) { return seen.cover < 0.8F && Contains(seen.label->text, text); });
}

Picture Player::Screenshot() {
  const DriverAllocations ignored;
  Renderer::Current()->DrawFrame();
  return Renderer::Current()->ReadScreen();
}

void Player::Look(const std::string& name) {
  EXPECT_THAT(FindBlemishes(), testing::IsEmpty()) << "in " << name << ": " << Join(FindBlemishes(), "; ");
  // The text checks above run in each call; only the picture depends on the folder.
  if (!ShotsFolder()) return;
  Files::MakeFolder(ShotsFolder());
  EXPECT_TRUE(SavePng(*Screenshot(), Format("{0}/{1}.png", ShotsFolder(), name)));
}

int Player::Logged(std::string_view part) const {
  return int(std::ranges::count_if(log, [&](const std::string& line) { return Contains(line, part); }));
}

int Player::Heard(std::string_view clipName) const { return int(std::ranges::count(sounds, clipName)); }

}  // namespace Tovra
