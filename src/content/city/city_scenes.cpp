#include "content/city/city_scenes.h"

#include "content/city/city_traffic.h"
#include "content/driving/drive_features.h"
#include "content/driving/driving_scene.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scenes.h"

namespace Tovra {
namespace {

void BuildCity(std::string_view scene) {
  Object& ground = NewObject("Ground");
  AddBoxCollider(ground, {0, -1, 0}, {2000, 2, 2000});
  AddMesh(ground, MeshBuilder().Paint(Color::Hex(0x55565A)).Floor(kZero, {2000, 2000}).Finish(), MakeMaterial());
  const DrivingScene driving = BuildDrivingScene({});
  AddDriveFeatures(driving, scene == "City2" ? LightButtons::Presses : LightButtons::StateColours);
  PlaceTraffic(BuiltInRoads(scene), true);
}

}  // namespace

void RegisterCityScenes() {
  Scenes::Register("City", {[] { BuildCity("City"); }});
  Scenes::Register("City2", {[] { BuildCity("City2"); }});
}

}  // namespace Tovra
