/*
 * Opens the two city scenes, each built from the shared look and a map of its own. When either
 * file cannot be read nothing is built, and the scene's name is noted in state kept for the game:
 * a first failure goes back through start-up, a second in a row gives up and loads the garage. A
 * successful read clears the note.
 */
#include "content/city/city_scenes.h"

#include <set>

#include "content/city/city_traffic.h"
#include "content/city/city_world.h"
#include "content/content.h"
#include "content/driving/drive_features.h"
#include "content/driving/driving_scene.h"
#include "content/driving/on_foot.h"
#include "content/missions/city_missions.h"
#include "content/missions/daily_missions.h"
#include "platform/core/per_game.h"
#include "platform/scene/scenes.h"
#include "platform/ui/toast.h"

namespace Tovra {
namespace {

// The cities whose data start-up has just fetched again.
struct Refetched {
  std::set<std::string> scenes;
};

// A map that cannot be read has been deleted by then.
void BuildCity(const std::string& scene, const std::string& mapFile) {
  const std::optional<SharedLook> look = LoadSharedLook("shared_assets_bundle");
  const std::optional<CityMap> map = LoadCityMap(mapFile);
  // Both files have been read before either result is tested, so if both are damaged both are
  // already deleted and a single new fetch replaces them.
  if (!look || !map) return RecoverFromDamagedData(scene);
  ForgetDamagedData(scene);
  BuildCityWorld(*map, *look);
  const DrivingScene driving =
      BuildDrivingScene({.start = Vec3(map->spawnAt.x, 0.05F, map->spawnAt.y), .heading = map->spawnHeading});
  AddDailyMissions(driving.screen);
  AddCityMissions(*map, driving.screen);
  AddOnFoot(driving);
  AddDriveFeatures(driving, scene == "City2" ? LightButtons::Presses : LightButtons::StateColours);
  AddStoredEnvironment(driving);
  PlaceTraffic(*map);
}

}  // namespace

void RecoverFromDamagedData(const std::string& scene) {
  std::set<std::string>& refetched = PerGame<Refetched>().scenes;
  // The insert succeeds only when the name was not there yet, which is the first failure.
  if (refetched.insert(scene).second) return OpenFirstScene(scene);
  // Round this loop no more than once.
  refetched.erase(scene);
  // The message says that this city's data arrived damaged and asks the player to try again a
  // little later.
  Toast::Show("داده\u200cهای این شهر خراب رسید؛ کمی بعد دوباره امتحان کن.", 4);
  Scenes::Load("Garage");
}

void ForgetDamagedData(const std::string& scene) { PerGame<Refetched>().scenes.erase(scene); }

void RegisterCityScenes() {
  // BuildCity uses the name to pick the light buttons and to note failures, so both strings must
  // agree.
  Scenes::Register("City", {[] { BuildCity("City", "city_bundle"); }});
  Scenes::Register("City2", {[] { BuildCity("City2", "city2_bundle"); }});
}

}  // namespace Tovra
