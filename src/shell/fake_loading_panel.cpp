/*
 * Starts the real load at once but holds back its activation while a bar fills for fakeDuration,
 * then lets the scene in after a short pause.
 */
#include "shell/fake_loading_panel.h"

#include "platform/core/random.h"
#include "platform/scene/scenes.h"

namespace Tovra {
namespace {
constexpr float kPauseWhenFull = 0.15F;
}

void FakeLoadingPanel::StartFakeLoad(const std::string& sceneName) {
  runningRoutine.Stop();
  runningRoutine = Start(FakeLoadRoutine(sceneName));
}

Routine FakeLoadingPanel::FakeLoadRoutine(std::string sceneName) {
  const std::shared_ptr<SceneLoad> load = Scenes::Load(sceneName);
  SetActive(panelRoot, load != nullptr);
  if (!load) co_return;
  load->allowActivation = false;
  Show(0);
  SetText(tipText, tips.empty() ? "" : Random().Pick(tips));
  // A duration of 0 or less skips the loop, so the division below never meets it.
  for (float t = 0; t < fakeDuration;) {
    t += Time::RealDelta();
    // The further of the two wins: eased time at 0.4 with the load at 0.7 shows 70%.
    Show(std::max(progressCurve.Evaluate(Clamp01(t / fakeDuration)), Clamp01(load->progress / SceneLoad::kReady)));
    co_await NextFrame();
  }
  Show(1);
  co_await RealSeconds(kPauseWhenFull);
  load->allowActivation = true;
}

void FakeLoadingPanel::Show(float progress) {
  SetValue(slider, progress);
  SetText(percentText, Format("{0}%", RoundToInt(progress * 100)));
}

}  // namespace Tovra
