// On the player's car: pays a few experience points, with a short label, for sustained high speed, a sustained
// slide and passing close to other things; the same kind of event repeated soon after raises a combo.
#pragma once

#include "platform/scene/layers.h"
#include "platform/ui/label.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

class DrivingStyleManager : public Component {
 public:
  Ref<Label> styleEventText;       // the scene's label named "styleEventText" when not set
  float eventTextDuration = 1;     // s
  float highSpeedThreshold = 140;  // km/h
  float highSpeedPointsPerSecond = 20;
  float highSpeedRewardInterval = 2;
  float highSpeedTimer = 0;
  float driftMinSidewaysSpeed = 5;  // m/s, not km/h
  float driftMinForwardSpeed = 30;  // km/h, of the whole speed
  float driftPointsPerSecond = 8;
  float driftRewardInterval = 1.5F;
  float driftTimer = 0;
  float nearMissRadius = 5;     // m
  float nearMissMinSpeed = 50;  // km/h
  float nearMissCooldown = 1;   // s
  LayerMask trafficLayers = kAllLayers;
  int nearMissPoints = 30;
  float xpMultiplier = 1;
  float comboMaxDelay = 2;  // s
  int maxComboMultiplier = 4;
  Ref<RigidBody> rb;
  Ref<CarController> car;
  float eventTextTimer = 0;
  float lastNearMissTime = -999;
  std::string lastEventLabel;
  float lastEventTime = -999;
  int currentCombo = 0;

  void AddStylePoints(float points, const std::string& label);

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace Tovra
