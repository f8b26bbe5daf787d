// The separate loading scene, and the way into it.
#pragma once

#include "platform/ui/label.h"
#include "platform/ui/slider.h"

namespace Tovra {

struct SceneLoader1 {
  // Empty until a first valid request, which the loading scene reports as an error. It is not
  // cleared after use.
  std::string targetSceneName;

  static SceneLoader1& Get() { return PerGame<SceneLoader1>(); }
  static void LoadWithLoadingScreen(const std::string& sceneName);
};

class LoadingScreenController : public Component {
 public:
  Ref<Slider> loadingSlider;
  Ref<Label> percentText, statusText;
  // Game seconds; the bar cannot fill sooner, however fast the load is.
  float minFakeLoadingTime = 3;
  bool loadExtraData = false;

  void OnStart() override;

 private:
  Routine LoadingRoutine();
  Routine LoadExtraDataRoutine();

  bool extraDataLoaded = false;
};

}  // namespace Tovra
