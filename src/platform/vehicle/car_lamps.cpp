/*
 * Turns the controller's switches, inputs and gear into lamp brightness once per frame, and does
 * nothing where no parent object holds a controller. Emission is set from scratch each time, so a
 * lamp needs no separate step to go out. Daylight weakens both the beams and their glow in the
 * air, but it is looked up only while the headlamps are lit.
 */
#include "platform/vehicle/car_lamps.h"

#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace Tovra {
namespace {

void Glow(const SharedMaterial& material, Color color, float strength) {
  if (material) material->emission = color.Scaled(strength);
}

// The share of daylight in the light that falls from the sky: 0 on a moonlit street, 1 under a clear noon sky.
float Daylight() {
  const Atmosphere* atmosphere = Find<Atmosphere>();
  if (!atmosphere) return 1;
  const Color sky = atmosphere->ambientAbove;
  // Weighs the colour by perceived brightness, then maps 0.22 to 0 and 0.54 to 1. A grey sky of
  // 0.38 gives 0.5. Without an atmosphere it counts as full day.
  return std::clamp((0.2126F * sky.r + 0.7152F * sky.g + 0.0722F * sky.b - 0.22F) / 0.32F, 0.F, 1.F);
}

}  // namespace

void CarLamps::OnCreate() {
  if (CarController* controller = object->GetInParents<CarController>()) car = *controller;
  // Every part of the car, those shown later among them, hides the beams of cars behind it.
  for (MeshRenderer* part : object->GetAllInChildren<MeshRenderer>(Search::All)) part->drawnOverGlow = true;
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
  const float daylight = lit ? Daylight() : 0;
  for (size_t i = 0; i < beams.size(); ++i) {
    Light* beam = beams[i];
    if (!beam) continue;
    // Notes the built intensity before the first write below. Scaling from that value rather than
    // the last one keeps the dimming from compounding: at daylight 0.5 and beamsByDay 0.1, the
    // factor stays 0.55.
    if (beamIntensities.size() <= i) beamIntensities.resize(i + 1, beam->intensity);
    beam->SetEnabled(lit);
    beam->range = car->highBeams ? 55 : 32;
    beam->intensity = beamIntensities[i] * Lerp(1, beamsByDay, daylight);
  }
  if (!beamGlow) return;
  if (beamGlow->IsActive() != lit) beamGlow->SetActive(lit);
  const MeshRenderer* glow = beamGlow->Get<MeshRenderer>();
  if (lit && glow && glow->material) {
    const float strength = Lerp(glowInTheDark, glowByDay, daylight) * (car->highBeams ? 1.3F : 1);
    glow->material->color = glow->material->color.WithAlpha(strength);
  }
}

}  // namespace Tovra
