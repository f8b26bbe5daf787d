#include "content/city/city_scenes.h"

#include "content/city/city_traffic.h"
#include "content/content.h"
#include "content/driving/drive_features.h"
#include "content/driving/driving_scene.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scenes.h"

namespace Tovra {
namespace {

// A map that cannot be read has been deleted by then: start-up fetches it again and comes back here.
void BuildCity(const std::string& scene, const std::string& mapFile) {
  const std::optional<CityMap> map = LoadCityMap(mapFile);
  if (!map) {
    OpenFirstScene(scene);
    return;
  }
  Object& ground = NewObject("Ground");
  AddBoxCollider(ground, {0, -1, 0}, {2000, 2, 2000});
  AddMesh(ground, MeshBuilder().Paint(Color::Hex(0x55565A)).Floor(kZero, {2000, 2000}).Finish(), MakeMaterial());
  const DrivingScene driving =
      BuildDrivingScene({.start = Vec3(map->spawnAt.x, 0.05F, map->spawnAt.y), .heading = map->spawnHeading});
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
