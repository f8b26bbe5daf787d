#include "content/city/city_scenes.h"

#include "content/driving/driving_scene.h"
#include "content/missions/daily_missions.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scenes.h"

namespace Tovra {
namespace {

void BuildCity() {
  Object& ground = NewObject("Ground");
  AddBoxCollider(ground, {0, -1, 0}, {2000, 2, 2000});
  AddMesh(ground, MeshBuilder().Paint(Color::Hex(0x55565A)).Floor(kZero, {2000, 2000}).Finish(), MakeMaterial());
  const DrivingScene scene = BuildDrivingScene({});
  AddDailyMissions(scene.screen);
}

}  // namespace

void RegisterCityScenes() {
  Scenes::Register("City", {BuildCity});
  Scenes::Register("City2", {BuildCity});
}

}  // namespace Tovra
