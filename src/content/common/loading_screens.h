// The three screens with a progress bar over the title picture.
#pragma once

#include "shell/scene_loader.h"

namespace Tovra {

void BuildStartupScene(const std::string& nextScene);
void BuildLoadingScene();
// With the panel that covers the scene while the next one loads.
SceneLoader& AddSceneLoader();

}  // namespace Tovra
