/*
 * Keeps the recipes by name and at most one pending load. Load only records the request; Advance,
 * called once a frame, runs one preparation step at a time, then waits for permission and swaps
 * the scenes. Callbacks may ask for another scene at any point of this, which decides the order of
 * several steps below.
 */
#include "platform/scene/scenes.h"

#include <map>

#include "platform/core/log.h"
#include "platform/scene/private/world.h"

namespace Tovra::Scenes {
namespace {

struct Catalogue {
  std::map<std::string, SceneRecipe> recipes;
  std::string active;
  std::string next;
  std::shared_ptr<SceneLoad> load;
  size_t stepsDone = 0;
};

void Activate(Catalogue& catalogue, const SceneRecipe& recipe) {
  // The load and the name are taken out first, because a callback during the change may call Load,
  // which overwrites both. That new request then stays pending for a later Advance.
  const std::shared_ptr<SceneLoad> load = std::exchange(catalogue.load, nullptr);
  const std::string next = catalogue.next;
  World::Get().DestroyScene();
  // Changed after the old scene is gone, so its OnDestroy calls still see the old name.
  const std::string previous = std::exchange(catalogue.active, next);
  {
    // Ends before the load is marked done, so listeners find the components created.
    const World::Building building;
    recipe.build();
  }
  load->progress = 1;
  load->isDone = true;
  OnActiveSceneChanged(previous, next);
  OnSceneLoaded(next);
}

}  // namespace

void Register(std::string name, SceneRecipe recipe) {
  // A name registered again gets the new recipe.
  PerGame<Catalogue>().recipes[std::move(name)] = std::move(recipe);
}

bool Exists(const std::string& name) { return PerGame<Catalogue>().recipes.contains(name); }

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& [name, recipe] : PerGame<Catalogue>().recipes) names.push_back(name);
  return names;
}

const std::string& ActiveName() { return PerGame<Catalogue>().active; }

std::shared_ptr<SceneLoad> Load(const std::string& name) {
  if (!Exists(name)) {
    Log::Error("There is no scene named '" + name + "'.");
    return nullptr;
  }
  Catalogue& catalogue = PerGame<Catalogue>();
  catalogue.next = name;
  catalogue.stepsDone = 0;
  // A load replaced here keeps its last progress and is not marked done.
  return catalogue.load = std::make_shared<SceneLoad>();
}

bool Advance() {
  Catalogue& catalogue = PerGame<Catalogue>();
  if (!catalogue.load) return false;
  const SceneRecipe& recipe = catalogue.recipes.at(catalogue.next);
  if (catalogue.stepsDone < recipe.preparation.size()) {
    // With three steps the progress reads 0, 0.3 and 0.6 as they run, and 0.9 on the fourth call.
    catalogue.load->progress = SceneLoad::kReady * float(catalogue.stepsDone) / float(recipe.preparation.size());
    // The count goes up before the step runs, so a step that calls Load keeps the reset to 0.
    recipe.preparation[catalogue.stepsDone++]();
    return false;
  }
  catalogue.load->progress = SceneLoad::kReady;
  if (!catalogue.load->allowActivation) return false;
  Activate(catalogue, recipe);
  return true;
}

}  // namespace Tovra::Scenes
