/*
 * Carries readings from the player's active car to the instruments in two stages. DashboardInputs
 * copies them into plain fields in OnFrame, and DashboardDisplay turns those fields into text,
 * needle and bar in OnAfterFrame. With no active car the fields keep their last values.
 */
#include "platform/vehicle/dashboard.h"

#include "platform/physics/rigid_body.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

void DashboardInputs::OnFrame() {
  const CarController* car = Vehicles::ActivePlayer();
  if (!car) return;
  // What the wheels roll at, along the car's floor: a fall or a bounce does not turn them.
  const RigidBody* body = car->Body();
  const Vec3 local = body ? car->object->DirectionToLocal(body->velocity) : kZero;
  speed = body ? Length(Vec3(local.x, 0, local.z)) * kKmhPerMps : car->speed;
  revs = car->engineRPM / car->maxEngineRPM;
  gear = car->currentGear;
  // A car without nitro reports -1, which hides the bar in DashboardDisplay; an empty tank reports
  // 0 and still shows it.
  nitro = car->useNitro ? car->nitroLevel : -1;
}

void DashboardDisplay::OnAfterFrame() {
  if (!inputs) return;
  SetText(speedText, Format("{0:0}", inputs->speed));
  SetText(gearText, inputs->gear > 0                          ? Format("{0}", inputs->gear)
                    : inputs->gear == CarController::kNeutral ? "N"
                                                              : "R");
  // Half revs point straight up: with a sweep of 240, revs of 0.75 give a rotation of 60.
  if (needle) needle->rotation = (inputs->revs - 0.5F) * needleSweep;
  SetActive(nitroBar, inputs->nitro >= 0);
  SetValue(nitroBar, inputs->nitro);
}

}  // namespace Tovra
