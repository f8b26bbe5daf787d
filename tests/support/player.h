// Runs the real game without a window, faster than real time, and plays it through real touches and keys.
//
// With TOVRA_SHOTS set to a folder, every Look saves a screenshot there; TOVRA_SIZE=1600x720 changes the screen.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/game.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/scene/scenes.h"
#include "platform/storage/files.h"
#include "platform/storage/prefs.h"
#include "platform/ui/ui.h"
#include "support/scripted_ads.h"
#include "support/scripted_http.h"
#include "support/temp_folder.h"

namespace Tovra {

namespace Control {
inline constexpr Key Throttle = Key::Up, Brake = Key::Down, Left = Key::Left, Right = Key::Right;
inline constexpr Key Handbrake = Key::Space, Nitro = Key::LeftShift;
}  // namespace Control

struct PlayerOptions {
  bool draws = false;
  // Every frame is drawn as the window's would be, not only the screenshots; needs `draws`.
  bool drawsEachFrame = false;
  SoundOutput sound = SoundOutput::None;
  float frameRate = 50;
  uint64_t seed = 1;
  Vec2 screenSize{1280, 720};
  // Without them the first day has no missions, so that a purchase or a drive pays only what it pays itself.
  bool dailyMissions = false;
};

class Player {
 public:
  // The game has made no frame yet, so a test can first store what it likes.
  explicit Player(const PlayerOptions& options = {});
  ~Player();

  // Goes through start-up to that scene, and lets it make its first frames.
  void Open(const std::string& scene);
  // Opens the garage and closes whatever prompts it shows.
  void OpenGarage();
  void ClosePrompts();
  // Puts off the prompts in front of the one that shows `text`; fails the test when none does.
  void ClosePromptsUntil(const std::string& text);
  // Opens a scene of the test's own, and makes its first frame.
  void Stage(std::function<void()> build, const std::string& name = "Stage");
  // Quits and launches again on the same data.
  void Restart();

  void Frames(int count = 1);
  void Wait(float realSeconds);
  // False when the time runs out first.
  [[nodiscard]] bool WaitUntil(const std::function<bool()>& done, float realSeconds = 10);
  // Waits for that scene, behind its loading panel, and for its first frames; fails the test if it does not come.
  void WaitForScene(const std::string& scene);
  // From the garage: taps that destination in the drive menu and waits for its scene.
  void GoTo(const std::string& destination, const std::string& scene);
  // From the garage: opens downtown through the drive menu, holds the throttle that long and goes back.
  void DriveDowntownAndBack(float throttleSeconds);

  // `what` is a visible text, a part of one, or an object's name. Scrolls to it, and fails the test when it is
  // missing, covered or unusable. With `beside`, takes the match that shares the nearest row or card with that text.
  void Tap(const std::string& what, const std::string& beside = "");
  // Scrolls to that control and taps it.
  void Tap(Widget& control);
  // Puts a finger on it, until Lift.
  void Touch(const std::string& what, int finger = 0);
  void Lift(int finger = 0);
  bool CanTap(const std::string& what, const std::string& beside = "");
  // Replaces the text of the field that has that placeholder or name.
  void Type(const std::string& field, const std::string& text);
  // Drags the slider that is nearest to that text.
  void Slide(const std::string& beside, float value);
  // Scrolls to that slider and drags it.
  void Slide(Slider& slider, float value);
  // Points are interface units.
  void Drag(Vec2 from, Vec2 to, int finger = 0);
  void PostTouch(InputEvent::Kind kind, Vec2 point, int finger = 0);

  // Takes effect with the next frame; setting a key as it already is does nothing.
  void SetKey(Key key, bool down);
  void Hold(Key key, float realSeconds);
  void Press(Key key) { Hold(key, 0); }

  // Some uncovered text on the screen contains this.
  bool Sees(const std::string& text);
  // Fails the test on clipped or overlapping text and missing glyphs; saves a screenshot when asked to.
  void Look(const std::string& name);
  // Needs the `draws` option.
  Picture Screenshot();
  int Logged(std::string_view part) const;
  int Heard(std::string_view clipName) const;
  Engine& GetEngine() { return game->engine; }

  const TempFolder folder;
  const std::shared_ptr<ScriptedHttp> network = std::make_shared<ScriptedHttp>();
  const std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
  DateTime now = DateTime::Of(2026, 3, 10, 12);  // the calendar; it only moves when a test moves it
  std::vector<std::string> log, sounds, openedLinks;

 private:
  void Launch();
  std::vector<Widget*> Matches(const std::string& what, const std::string& beside);
  Widget* Reach(const std::string& what, const std::string& beside, bool complains = true);

  PlayerOptions options;
  std::optional<Game> game;
  Tracked subscriber;
  std::set<Key> heldKeys;
  std::map<int, Vec2> fingers;
};

}  // namespace Tovra
