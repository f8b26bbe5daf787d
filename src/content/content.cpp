/*
 * Ties each scene's name to the function that builds it, then starts the game. Scenes are opened
 * by these names, so a renamed one must change wherever it is asked for, as with "Garage" in the
 * diagnostics scene.
 */
#include "content/content.h"

#include "content/city/city_scenes.h"
#include "content/city/district_scene.h"
#include "content/common/diagnostics_scene.h"
#include "content/common/loading_screens.h"
#include "content/garage/car_pictures_scene.h"
#include "content/garage/garage_scene.h"
#include "content/missions/driving_test_scene.h"
#include "content/missions/test_drive_ground.h"
#include "content/modes/endless_road_scene.h"
#include "content/modes/race_scene.h"
#include "content/online/online_screens.h"
#include "platform/scene/scenes.h"

namespace Tovra {
namespace {

struct Launch {
  std::string firstScene;
};

}  // namespace

void RegisterScenes() {
  // The lambda reads firstScene when the scene is built, not at registration, when OpenFirstScene
  // may not have set it yet.
  Scenes::Register("Startup", {[] { BuildStartupScene(PerGame<Launch>().firstScene); }});
  Scenes::Register("LoadingScene", {BuildLoadingScene});
  Scenes::Register("Garage", {BuildGarageScene});
  RegisterCityScenes();
  Scenes::Register("DrivingTest", {BuildDrivingTestScene});
  Scenes::Register("testcar", {BuildTestDriveScene});
  Scenes::Register("Diagnostics", {BuildDiagnosticsScene});
  Scenes::Register("CarPictures", {BuildCarPicturesScene});
  Scenes::Register("AdDiagnostics", {BuildAdDiagnosticsScene});
  RegisterDistrictScene();
  Scenes::Register(kRaceScene, {BuildRaceScene});
  Scenes::Register(kEndlessRoadScene, {BuildEndlessRoadScene});
}

void OpenFirstScene(const std::string& name) {
  // The start-up screen must not lead to itself, so its own name stands for the garage. Set before
  // the load, because the builder reads it.
  PerGame<Launch>().firstScene = name == "Startup" ? "Garage" : name;
  Scenes::Load("Startup");
}

}  // namespace Tovra
