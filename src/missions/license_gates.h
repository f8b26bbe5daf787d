// What follows the stored driver's licence: the blocks in front of what needs one, and the controls that grant
// or clear it.
#pragma once

#include "missions/driving_test_manager.h"

namespace Tovra {

// Shows its block while the player has no licence.
class CheckLicenseGarage : public Component {
 public:
  Ref<Object> blockObject;

  void UpdateLicenseEffect();
  void OnStart() override { UpdateLicenseEffect(); }
};

// The same beside the driving test, which it also switches off for a licensed player.
class CheckLicense : public Component {
 public:
  Ref<Object> blockObject;
  Ref<DrivingTest::DrivingTestManager> DrivingTestManager_;

  void UpdateLicenseEffect();
  void OnStart() override { UpdateLicenseEffect(); }
};

class LicenseSystem : public Component {
 public:
  void GivePlayerLicense();
};

namespace DrivingTest {
class LicenseResetter : public Component {
 public:
  void ResetLicense();
};
}  // namespace DrivingTest

// A parallel bay that asks whether the player's car stands in it, lined up either way round.
class DoubleParkingZone : public Component {
 public:
  Ref<Collider> zoneCollider;

  bool IsParkAligned(float angleTolerance) const;
  void OnCreate() override { zoneCollider = object->Get<Collider>(); }
};

}  // namespace Tovra
