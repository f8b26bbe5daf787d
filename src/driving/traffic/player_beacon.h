// A marker tagged "Player" that stands `ahead` metres in front of the player's car, from the scene's first frame
// on, before the car itself has been placed. The traffic's spawner keeps its cars around it, so that they are where
// the player looks and is going rather than behind it.
#pragma once

#include "platform/scene/scene.h"

namespace Tovra {

class PlayerBeacon : public Component {
 public:
  float ahead = 0;  // m along the car's heading

  void OnCreate() override { object->tag = "Player"; }
  void OnPhysicsStep() override { Follow(); }
  void OnFrame() override { Follow(); }

 private:
  void Follow();
};

}  // namespace Tovra
