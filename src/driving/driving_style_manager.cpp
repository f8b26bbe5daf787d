/*
 * Watches the car's speed, its sideways motion and the colliders around it, and turns each into
 * style events. Speed and slide each fill a timer that pays when its interval is full and drops to
 * zero as soon as the condition fails; a near miss pays at once and then waits out a cooldown. All
 * three go through AddStylePoints, which keeps the combo, pays the experience and shows the label
 * that OnFrame later hides.
 */
#include "driving/driving_style_manager.h"

#include "platform/physics/physics.h"
#include "shell/player_xp_manager.h"

namespace Tovra {

void DrivingStyleManager::OnCreate() {
  rb = object->Get<RigidBody>();
  car = object->Get<CarController>();
  if (!styleEventText) {
    Object* named = FindObject("styleEventText");
    styleEventText = named && named->IsShown() ? named->Get<Label>() : nullptr;
    if (!styleEventText) Log::Warning("DrivingStyleManager: آبجکتی با نام 'styleEventText' پیدا نشد.");
  }
  // Hidden only after the search above, which accepts the label only while it is shown.
  SetActive(styleEventText.Get(), false);
}

void DrivingStyleManager::OnFrame() {
  const float dt = Time::Delta();
  const float now = float(Time::Now());
  // The controller's speed comes first; without one it is worked out from the body in km/h, and
  // with neither it is 0, so no event can pay.
  const float speed = car ? car->speed : (rb ? Length(rb->velocity) * kKmhPerMps : 0);

  if (speed >= highSpeedThreshold) {
    highSpeedTimer += dt;
    if (highSpeedTimer >= highSpeedRewardInterval) {
      AddStylePoints(highSpeedRewardInterval * highSpeedPointsPerSecond, "سرعت بالا");
      highSpeedTimer = 0;
    }
  } else {
    highSpeedTimer = 0;
  }

  const float sideways = rb ? std::abs(object->DirectionToLocal(rb->velocity).x) : 0;
  if (speed >= driftMinForwardSpeed && sideways >= driftMinSidewaysSpeed) {
    driftTimer += dt;
    if (driftTimer >= driftRewardInterval) {
      AddStylePoints(driftRewardInterval * driftPointsPerSecond, "دریفت");
      driftTimer = 0;
    }
  } else {
    driftTimer = 0;
  }

  if (speed >= nearMissMinSpeed && now - lastNearMissTime >= nearMissCooldown) {
    for (const Collider* collider :
         Physics::OverlapSphere(object->Position(), nearMissRadius, {.layers = trafficLayers})) {
      if (rb && collider->Body() == rb.Get()) continue;
      // One collider is enough: the time is noted and the loop left, so several close objects pay
      // once per cooldown.
      lastNearMissTime = now;
      AddStylePoints(float(nearMissPoints), "عبور نزدیک");
      break;
    }
  }

  if (styleEventText && styleEventText->object->IsActive()) {
    eventTextTimer -= dt;
    if (eventTextTimer <= 0) SetActive(styleEventText.Get(), false);
  }
}

void DrivingStyleManager::AddStylePoints(float points, const std::string& label) {
  if (points <= 0) return;
  const float now = float(Time::Now());
  // The window runs from the last event, not the first, so a chain lasts while each gap stays
  // within comboMaxDelay; an event with another label starts again at 1.
  if (label == lastEventLabel && now - lastEventTime <= comboMaxDelay) {
    currentCombo = std::min(currentCombo + 1, maxComboMultiplier);
  } else {
    currentCombo = 1;
    lastEventLabel = label;
  }
  lastEventTime = now;
  // The pay ends at 1 or 2 whatever the points: a slide gives 1.5 * 8 = 12, cut to 2. The combo
  // changes the pay only where the rounded points are 1.
  const int xp = std::clamp(std::max(RoundToInt(points * xpMultiplier), 1) * currentCombo, 1, 2);
  if (PlayerXPManager::Instance) PlayerXPManager::Instance->AddXP(xp);
  if (!styleEventText) return;
  SetText(styleEventText, currentCombo > 1 ? Format("{0} x{1}  (+{2} اکس\u200cپی)", label, currentCombo, xp)
                                           : Format("{0}  (+{1} اکس\u200cپی)", label, xp));
  SetActive(styleEventText.Get(), true);
  eventTextTimer = eventTextDuration;
}

}  // namespace Tovra
