// A marker tagged "Player" that stands where the player's car will be `lead` seconds on, from the scene's first
// frame on, before the car itself has been placed. The traffic's spawner keeps its cars around it, so that they are
// where the player is going rather than where it has been.
#pragma once

#include "platform/scene/scene.h"

namespace Tovra {

class PlayerBeacon : public Component {
 public:
  float lead = 0;  // s

  void OnCreate() override { object->tag = "Player"; }
  void OnPhysicsStep() override { Follow(); }
  void OnFrame() override { Follow(); }

 private:
  void Follow();
};

}  // namespace Tovra
