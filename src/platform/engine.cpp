/*
 * Sets up the game's services from the options and advances them frame by frame. Run measures real
 * time, polls the window and paces the loop, while Frame does the work of one frame and can also
 * be called directly with a chosen length. Within a frame the clock moves first, then replies,
 * scene changes and input come in, then physics and components run, and drawing follows.
 * StepPhysics cuts game time into fixed steps and carries the rest over to the next frame.
 */
#include "platform/engine.h"

#include <malloc.h>

#include <chrono>
#include <thread>

#include "platform/core/random.h"
#include "platform/device/app.h"
#include "platform/input/input.h"
#include "platform/net/web_request.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/private/world.h"
#include "platform/scene/scene.h"
#include "platform/scene/scenes.h"
#include "platform/storage/files.h"
#include "platform/storage/prefs.h"

namespace Tovra {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kLongestFrame = 0.1F;  // of game time, so that a stall cannot spiral
constexpr int kMinimizedFrameRate = 10;

float SecondsSince(Clock::time_point moment) { return std::chrono::duration<float>(Clock::now() - moment).count(); }

}  // namespace

Engine::Engine(const EngineOptions& options) {
  // The software rasteriser frees and takes large blocks every frame; handing them back doubles its time.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_MMAP_THRESHOLD, 16 << 20);
  Log::SetSink(options.log);
  Calendar::SetSource(options.calendar);
  Random() = RandomSource(options.seed);
  App::State().screenSize = options.screenSize;
  App::State().openLink = options.openLink;
  Files::SetDataFolder(options.dataFolder);
  Prefs::Open(options.dataFolder);
  Network::Use(options.http ? options.http : MakeSystemHttp());
  Ads::Use(options.ads ? options.ads : MakePlaceholderAds());
  if (options.display != Display::None) {
    window = std::make_unique<Window>(options.display, options.screenSize);
    renderer = std::make_unique<Renderer>();
  }
  Mixer::Get().Open(options.sound);
}

Engine::~Engine() {
  World::Get().NotifyAll(&Component::OnQuit);
  World::Get().DestroyEverything();
  // Saved last, so that what components store while quitting or being destroyed is kept.
  Prefs::Save();
}

void Engine::Run(const std::function<bool()>& shouldStop) {
  Clock::time_point lastFrame = Clock::now(), due = lastFrame;
  while (!App::State().quitRequested && !shouldStop()) {
    if (window) {
      window->Poll();
      SetFocused(window->focused);
      SetPaused(window->minimized);
    }
    // Measured in paused rounds too, so that the first frame afterwards does not contain the whole
    // pause.
    const float elapsed = SecondsSince(std::exchange(lastFrame, Clock::now()));
    if (!isPaused) Frame(elapsed);
    const int rate = isPaused ? kMinimizedFrameRate : App::State().targetFrameRate;
    if (rate <= 0) continue;
    // Counting from the last due time evens out late wake-ups: at 60 frames a second the next is
    // due 16,666,666 ns later. After a longer delay the present moment takes over, so no burst of
    // frames follows to catch up.
    due = std::max(due + std::chrono::nanoseconds(1'000'000'000 / rate), Clock::now());
    std::this_thread::sleep_until(due);
  }
}

void Engine::Frame(float realSeconds, bool draw) {
  World& world = World::Get();
  FrameClock& clock = PerGame<FrameClock>();
  // The limit applies before the scale: a stall of 0.25 s at scale 2 gives 0.2 game seconds, while
  // realDelta keeps 0.25.
  const float gameSeconds = std::min(realSeconds, kLongestFrame) * clock.scale;
  clock.realDelta = realSeconds;
  clock.realNow += realSeconds;
  clock.delta = gameSeconds;
  clock.now += gameSeconds;
  world.scheduler.BeginFrame();

  Network::Poll();
  Ads::Poll();
  const bool newScene = Scenes::Advance();
  warmUpDue |= newScene;
  Input::BeginFrame(newScene);
  world.RunFirstCalls();
  StepPhysics(gameSeconds);
  world.RunFrame();
  world.scheduler.Resume(Wait::Phase::Frame);
  world.RunAfterFrame();
  world.FreeDestroyed();

  const Camera* camera = Camera::Main();
  Mixer::Get().Update(camera ? camera->object : nullptr);
  if (renderer && draw) {
    // Also when the scene's first frames went undrawn, as they do while something loads.
    if (std::exchange(warmUpDue, false)) renderer->StartWarmUp();
    renderer->ContinueWarmUp();
    renderer->DrawFrame();
    // A scene's first frame has no car and no camera position yet.
    if (!newScene) window->Present();
  }
  world.scheduler.Resume(Wait::Phase::EndOfFrame);
  world.Wake();
}

void Engine::StepPhysics(float gameSeconds) {
  World& world = World::Get();
  FrameClock& clock = PerGame<FrameClock>();
  stepCosts.clear();
  // With nothing left over, 0.05 s and a 0.02 s step run two steps, keep 0.01 s and interpolate at
  // 0.5. The small tolerance lets a step run that rounding left a hair short, so the remainder can
  // end slightly below zero.
  for (unsimulated += gameSeconds; unsimulated >= clock.physicsStep - 1e-7;) {
    const Clock::time_point began = Clock::now();
    // Time::Delta must give the step's length while components run inside it; the frame's own
    // length is put back after the loop.
    const float step = clock.delta = clock.physicsStep;
    unsimulated -= step;
    Physics::BeginStep();
    world.RunPhysicsStep();
    Physics::Simulate(step);
    world.scheduler.Resume(Wait::Phase::PhysicsStep);
    stepCosts.push_back(SecondsSince(began));
  }
  clock.delta = gameSeconds;
  Physics::Interpolate(float(unsimulated) / clock.physicsStep);
}

void Engine::SetFocused(bool focused) {
  // Run calls this in every round that has a window, so only a change may reach the components.
  if (std::exchange(isFocused, focused) == focused) return;
  World::Get().NotifyAll([=](Component& component) { component.OnFocus(focused); });
}

void Engine::SetPaused(bool paused) {
  if (std::exchange(isPaused, paused) == paused) return;
  World::Get().NotifyAll([=](Component& component) { component.OnPause(paused); });
  // After OnPause, so that what components store there is saved as well.
  if (paused) Prefs::Save();
}

}  // namespace Tovra
