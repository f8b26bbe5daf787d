/*
 * Leads into a scene by way of a separate loading scene. LoadWithLoadingScreen stores the target
 * name and opens that scene, where OnStart reads the name, so it has to be set first.
 * LoadingRoutine then loads the target but holds its activation until the load, the minimum time
 * and the optional extra wait are all over.
 */
#include "shell/loading_screen_controller.h"

#include "platform/scene/scenes.h"

namespace Tovra {
namespace {

constexpr const char* kFailed = "خطا در لود صحنه!";
constexpr float kExtraDataTime = 1.5F;

}  // namespace

void SceneLoader1::LoadWithLoadingScreen(const std::string& sceneName) {
  if (sceneName.empty()) return Log::Error("SceneLoader: target scene name is null or empty");
  if (!Scenes::Exists(sceneName)) return Log::Error("SceneLoader: there is no scene named " + sceneName);
  Get().targetSceneName = sceneName;
  Scenes::Load("LoadingScene");
}

void LoadingScreenController::OnStart() {
  if (SceneLoader1::Get().targetSceneName.empty()) {
    Log::Error(
        "LoadingScreenController: SceneLoader1.targetSceneName is null or empty. Did you forget to call "
        "SceneLoader1.LoadWithLoadingScreen?");
    return SetText(statusText, kFailed);
  }
  Start(LoadingRoutine());
}

Routine LoadingScreenController::LoadingRoutine() {
  const std::shared_ptr<SceneLoad> load = Scenes::Load(SceneLoader1::Get().targetSceneName);
  SetText(statusText, load ? "در حال لود صحنه..." : kFailed);
  if (!load) co_return;
  load->allowActivation = false;
  // Without extra data this is true from the start, so that the check in the loop waits only for
  // the load and the timer.
  extraDataLoaded = !loadExtraData;
  if (loadExtraData) Start(LoadExtraDataRoutine());
  // Runs on after activation is allowed, until the load reports that it is done.
  for (float timer = 0; !load->isDone;) {
    timer += Time::Delta();
    const float loaded = Clamp01(load->progress / SceneLoad::kReady), timed = Clamp01(timer / minFakeLoadingTime);
    // The slower of the two drives the bar: a finished load after 1.5 of 3 seconds shows 50 %.
    SetValue(loadingSlider, std::min(loaded, timed));
    SetText(percentText, Format("{0} %", RoundToInt(std::min(loaded, timed) * 100)));
    if (loaded >= 0.9F && timed >= 1 && extraDataLoaded) {
      SetText(statusText, "آماده! ورود به صحنه...");
      load->allowActivation = true;
    }
    co_await NextFrame();
  }
}

Routine LoadingScreenController::LoadExtraDataRoutine() {
  SetText(statusText, "در حال لود دیتا...");
  co_await Seconds(kExtraDataTime);
  extraDataLoaded = true;
  SetText(statusText, "دیتا لود شد. صبر کن تا صحنه کامل شود...");
}

}  // namespace Tovra
