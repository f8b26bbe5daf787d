// Carries the weather about with the camera that draws the scene, the chase camera in the car or the camera on foot,
// turned to its heading only, so that rain and snow keep falling straight down ahead of the player.
#pragma once

#include "platform/scene/scene.h"

namespace Tovra {

class WeatherRig : public Component {
 public:
  void OnStart() override { Follow(); }
  void OnAfterFrame() override { Follow(); }

 private:
  void Follow();
};

}  // namespace Tovra
