#include "platform/vehicle/car_lamps.h"

#include "platform/core/time.h"
#include "platform/scene/object.h"

namespace Tovra {
namespace {

void Glow(const SharedMaterial& material, Color color, float strength) {
  if (material) material->emission = color.Scaled(strength);
}

}  // namespace

void CarLamps::OnCreate() {
  if (CarController* controller = object->GetInParents<CarController>()) car = *controller;
}

void CarLamps::OnFrame() {
  if (!car) return;
  clock += Time::Delta();
  const bool lit = car->lowBeams || car->highBeams;
  const bool braking = car->brakeInput > 0.05F || car->handbrakeInput > 0.5F;
  Glow(headlamps, headlampColor, lit ? (car->highBeams ? 2.6F : 1.8F) : 0);
  Glow(tailLamps, tailColor, (lit ? 0.7F : 0) + (braking ? 1.6F : 0));
  Glow(reversingLamps, kWhite, car->currentGear == CarController::kReverse ? 1.2F : 0);
  const bool blinkOn = std::fmod(clock * blinksPerSecond, 1.F) < 0.5F;
  const Indicators shown = car->indicators;
  Glow(indicatorsLeft, indicatorColor, blinkOn && (shown == Indicators::Left || shown == Indicators::All) ? 2 : 0);
  Glow(indicatorsRight, indicatorColor, blinkOn && (shown == Indicators::Right || shown == Indicators::All) ? 2 : 0);
  for (const Ref<Light>& beam : beams) {
    if (!beam) continue;
    beam->SetEnabled(lit);
    beam->range = car->highBeams ? 55 : 32;
  }
  if (beamGlow && beamGlow->IsActive() != lit) beamGlow->SetActive(lit);
}

}  // namespace Tovra
