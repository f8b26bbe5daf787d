/*
 * Checks that a loading panel is connected and a scene name given, then leaves the change to the
 * panel.
 */
#include "shell/scene_loader.h"

namespace Tovra {

void SceneLoader::LoadScene(const std::string& sceneName) {
  if (!loadingPanel) return Log::Error("SceneLoader: FakeLoadingPanel وصل نشده!");
  if (sceneName.empty()) return Log::Error("SceneLoader: اسم Scene خالی است!");
  loadingPanel->StartFakeLoad(sceneName);
}

}  // namespace Tovra
