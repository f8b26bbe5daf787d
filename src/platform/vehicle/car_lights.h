// Lights a car's lamps, each a material of this car's own, from the state of its controller.
#pragma once

#include "platform/render/lighting.h"
#include "platform/render/mesh.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

class CarLights : public Component {
 public:
  SharedMaterial headLamps, tailLamps, reverseLamps, leftIndicators, rightIndicators;
  Ref<Light> beam;       // on the road ahead
  Ref<Object> beamGlow;  // shown with the headlights

  void OnCreate() override { car = object->Get<CarController>(); }
  void OnFrame() override;

 private:
  Ref<CarController> car;
};

}  // namespace Tovra
