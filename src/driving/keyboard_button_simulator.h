// The older light buttons of the driving screen: hazard lights, low beam and high beam, each a press.
#pragma once

#include "platform/scene/scene.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

class KeyboardButtonSimulator : public Component {
 public:
  Ref<CarController> carController;

  // Hazard lights on from off; any other indicator state goes off.
  void PressZ();
  void PressL();
  void PressK();

  void OnStart() override { StartLasting(FindCar()); }

 private:
  Routine FindCar();
};

}  // namespace Tovra
