/*
 * Copies the controller's state to lamp emission, the road beam and its glow every frame, keeping
 * no state of its own between frames.
 */
#include "platform/vehicle/car_lights.h"

#include "platform/scene/scene.h"

namespace Tovra {
namespace {

constexpr Color kHeadLight{1, 0.95F, 0.8F}, kTailLight{1, 0.06F, 0.03F}, kIndicatorLight{1, 0.5F, 0.02F};
constexpr double kBlinkPeriod = 0.8;

void Glow(const SharedMaterial& lamps, Color color, float strength) {
  if (lamps) lamps->emission = color.Scaled(strength);
}

}  // namespace

void CarLights::OnFrame() {
  const bool lit = car->lowBeams || car->highBeams;
  // Taken from the common clock, so that all cars blink in step: 0.4 seconds on, 0.4 off. At 1.7
  // seconds the remainder is 0.1, so the lamps are on.
  const bool blink = std::fmod(Time::Now(), kBlinkPeriod) < kBlinkPeriod / 2;
  const auto shows = [&](Indicators side) {
    return blink && (car->indicators == side || car->indicators == Indicators::All);
  };
  Glow(headLamps, kHeadLight, car->highBeams ? 1.5F : lit ? 1 : 0);
  // The brake replaces the running light's strength instead of adding to it.
  Glow(tailLamps, kTailLight, car->brakeInput > 0.1F ? 1.5F : lit ? 0.6F : 0);
  Glow(reverseLamps, kWhite, car->currentGear == CarController::kReverse ? 1 : 0);
  Glow(leftIndicators, kIndicatorLight, shows(Indicators::Left) ? 1.5F : 0);
  Glow(rightIndicators, kIndicatorLight, shows(Indicators::Right) ? 1.5F : 0);
  SetActive(beamGlow, lit);
  if (!beam) return;
  beam->intensity = car->highBeams ? 4.2F : lit ? 2.8F : 0;
  beam->range = car->highBeams ? 75 : 42;
}

}  // namespace Tovra
