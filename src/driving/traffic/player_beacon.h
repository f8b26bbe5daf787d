// A marker tagged "Player" that stands where the player's car is, from the scene's first frame on, before the car
// itself has been placed.
#pragma once

#include "platform/scene/scene.h"

namespace Tovra {

class PlayerBeacon : public Component {
 public:
  void OnCreate() override { object->tag = "Player"; }
  void OnPhysicsStep() override { Follow(); }
  void OnFrame() override { Follow(); }

 private:
  void Follow();
};

}  // namespace Tovra
