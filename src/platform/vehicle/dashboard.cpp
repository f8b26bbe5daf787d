#include "platform/vehicle/dashboard.h"

#include "platform/vehicle/car_controller.h"

namespace Tovra {

void DashboardInputs::OnFrame() {
  const CarController* car = Vehicles::ActivePlayer();
  if (!car) return;
  speed = car->speed;
  revs = car->engineRPM / car->maxEngineRPM;
  gear = car->currentGear;
  nitro = car->useNitro ? car->nitroLevel : -1;
}

void DashboardDisplay::OnAfterFrame() {
  if (!inputs) return;
  SetText(speedText, Format("{0:0}", inputs->speed));
  SetText(gearText, inputs->gear > 0                          ? Format("{0}", inputs->gear)
                    : inputs->gear == CarController::kNeutral ? "N"
                                                              : "R");
  if (needle) needle->rotation = (inputs->revs - 0.5F) * needleSweep;
  SetActive(nitroBar, inputs->nitro >= 0);
  SetValue(nitroBar, inputs->nitro);
}

}  // namespace Tovra
