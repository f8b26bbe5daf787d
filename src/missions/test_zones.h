// The two parking zones of the driving test. Each knows whether a car stands in it and whether it points along
// the zone, either way round.
#pragma once

#include "platform/physics/collider.h"

namespace Tovra::DrivingTest {

// True for a collider of the player's car or of any car.
bool IsCar(const Collider& collider);

class ParkingZone : public Component {
 public:
  bool carInside = false;

  bool IsCarInside() const { return carInside; }

  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 protected:
  // The car's heading is within `tolerance` degrees of the zone's, forward or backward.
  bool IsHeadingOk(float tolerance) const;

  Ref<Object> car;
};

class ParkingBoxZone : public ParkingZone {
 public:
  bool IsAngleOk(float tolerance) const { return IsHeadingOk(tolerance); }

  void OnStart() override;
};

class DoubleParkingZone : public ParkingZone {
 public:
  bool IsParkAligned(float tolerance) const { return carInside && IsHeadingOk(tolerance); }

  void OnStart() override;
};

}  // namespace Tovra::DrivingTest
