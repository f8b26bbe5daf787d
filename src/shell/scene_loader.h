// What a scene button calls to change scenes behind the loading panel.
#pragma once

#include "shell/fake_loading_panel.h"

namespace Tovra {

class SceneLoader : public Component {
 public:
  Ref<FakeLoadingPanel> loadingPanel;

  void LoadScene(const std::string& sceneName);
  void Scene(const std::string& name) { LoadScene(name); }
};

}  // namespace Tovra
