// One run of the game: opens what the options ask for, and makes frames. Only one engine exists at a time.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_service.h"
#include "platform/audio/mixer.h"
#include "platform/core/calendar.h"
#include "platform/core/log.h"
#include "platform/device/window.h"
#include "platform/net/http.h"

namespace Tovra {

class Renderer;

struct EngineOptions {
  std::string dataFolder;
  Display display = Display::None;
  Vec2 screenSize{1280, 720};
  SoundOutput sound = SoundOutput::None;
  uint64_t seed = 1;
  // The system's own stand in for whichever of these is not set.
  std::shared_ptr<Http> http;
  std::shared_ptr<AdService> ads;
  std::function<DateTime()> calendar;
  std::function<bool(const std::string&)> openLink;
  Log::Sink log;
};

class Engine {
 public:
  // Throws, with a message for the player, when the data folder or the display cannot be used.
  explicit Engine(const EngineOptions& options);
  Engine(const Engine&) = delete;
  // Tells the components that the game quits, destroys them and saves the preferences.
  ~Engine();

  // Makes frames in real time until the game is asked to quit, or `shouldStop` says so.
  void Run(const std::function<bool()>& shouldStop);
  void Frame(float realSeconds, bool draw = true);
  void SetFocused(bool focused);
  void SetPaused(bool paused);

  // Wall-clock seconds that each physics step of the last frame took.
  std::vector<float> stepCosts;

 private:
  struct GameState {
    ~GameState() { EndGameState(); }
  };

  void StepPhysics(float gameSeconds);

  // Destroyed in reverse: the renderer, its window, and then the state that all of them use.
  GameState gameState;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  double unsimulated = 0;  // game seconds
  bool isFocused = true;
  bool isPaused = false;
  bool warmUpDue = false;  // a new scene has not been drawn yet
};

}  // namespace Tovra
