// The scenes that the game knows, and the change from one to the next.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"

namespace Tovra {

struct SceneRecipe {
  // Makes the scene's objects. Their components are created once it returns.
  std::function<void()> build;
  // Slow work that makes no objects, run one step a frame while the old scene is still shown.
  std::vector<std::function<void()>> preparation;
};

struct SceneLoad {
  static constexpr float kReady = 0.9F;  // the progress of a load that only waits for its activation

  float progress = 0;
  bool allowActivation = true;
  bool isDone = false;
};

namespace Scenes {

void Register(std::string name, SceneRecipe recipe);
bool Exists(const std::string& name);
std::vector<std::string> Names();
const std::string& ActiveName();

// Replaces the current scene at the start of a later frame, and abandons any load still under way.
// An unknown name is logged and gives null.
std::shared_ptr<SceneLoad> Load(const std::string& name);

// The old scene's name and the new one's; raised before OnSceneLoaded.
inline Event<const std::string&, const std::string&> OnActiveSceneChanged;
// The new scene's components are created and enabled, but have not had their first run.
inline Event<const std::string&> OnSceneLoaded;

// Called by the engine at the start of a frame. True when the scene has changed.
bool Advance();

}  // namespace Scenes
}  // namespace Tovra
