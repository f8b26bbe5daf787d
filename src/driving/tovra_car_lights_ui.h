// The light buttons of the driving screen, which follow the active car and glow while their light is on.
#pragma once

#include "platform/ui/button.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

class TovraCarLightsUI : public Component {
 public:
  Ref<Button> hazardButton, lowBeamButton, highBeamButton;
  Color colorOn{1, 0.85F, 0, 1};
  Color colorOff{1, 1, 1, 1};
  Ref<CarController> _car;
  Ref<CarController> _lastCar;

  // Hazard lights off from on; from any other state on.
  void OnHazardClicked();
  void OnLowBeamClicked();
  void OnHighBeamClicked();
  void TryFindCar();
  void RefreshButtonVisuals();

  void OnStart() override;
  void OnFrame() override {
    TryFindCar();
    RefreshButtonVisuals();
  }

 private:
  Routine BindLater();
  std::vector<Button*> Buttons() const { return {hazardButton, lowBeamButton, highBeamButton}; }
};

}  // namespace Tovra
