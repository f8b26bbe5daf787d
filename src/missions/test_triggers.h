// The driving test's markers on the yard: checkpoints, stage triggers, the start line and the car's knock sensor.
#pragma once

#include "missions/driving_test_manager.h"
#include "platform/physics/collider.h"

namespace Tovra::DrivingTest {

class DrivingCheckpoint : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

class DrivingStageTrigger : public Component {
 public:
  TestStage stage = TestStage::None;

  void OnTriggerEnter(Collider& other) override;
};

class StartTestTrigger : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

// Marks a stretch with its own limit; the test itself keeps to one.
class SpeedZoneTrigger : public Component {
 public:
  float zoneMaxSpeed = 20;
};

// On the player's car: a knock fails the test of a driver without a licence.
class TestCollisionReporter : public Component {
 public:
  static constexpr float kLeastKnock = 1.5F;  // m/s

  void OnCollision(const Collision& collision) override;
};

}  // namespace Tovra::DrivingTest
