#include "platform/scene/scenes.h"
#include "support/player.h"

namespace Tovra {
namespace {

// Each scene's shaders are prepared over its first frames. Leaving before they are all ready must drop the rest
// safely: the sanitizers would catch a material that was freed with its scene and then drawn.
TEST(DrawnSceneChanges, LeavingASceneWhileItsShadersArePreparedIsSafe) {
  Player player({.draws = true});
  player.Open("Garage");
  for (const char* scene : {"City", "Garage", "DrivingTest", "City2", "Garage"}) {
    Scenes::Load(scene);
    player.WaitForScene(scene);
    player.Frames(2);
  }
  player.Frames(60);
  EXPECT_EQ(Scenes::ActiveName(), "Garage");
}

}  // namespace
}  // namespace Tovra
