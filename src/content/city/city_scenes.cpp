#include "content/city/city_scenes.h"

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

// A map that cannot be read has been deleted by then: start-up fetches it again and comes back here. When the
// fresh copy is no better, the player goes back to the garage rather than round this loop for ever.
void BuildCity(const std::string& scene, const std::string& mapFile) {
  const std::optional<SharedLook> look = LoadSharedLook("shared_assets_bundle");
  const std::optional<CityMap> map = LoadCityMap(mapFile);
  std::set<std::string>& refetched = PerGame<Refetched>().scenes;
  if (!look || !map) {
    if (refetched.insert(scene).second) {
      OpenFirstScene(scene);
    } else {
      refetched.erase(scene);
      Toast::Show("داده\u200cهای این شهر خراب رسید؛ کمی بعد دوباره امتحان کن.", 4);
      Scenes::Load("Garage");
    }
    return;
  }
  refetched.erase(scene);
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

void RegisterCityScenes() {
  Scenes::Register("City", {[] { BuildCity("City", "city_bundle"); }});
  Scenes::Register("City2", {[] { BuildCity("City2", "city2_bundle"); }});
}

}  // namespace Tovra
