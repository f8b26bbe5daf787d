/*
 * Follows a car through the trigger callbacks of a parking zone and compares its heading with the
 * zone's. At start the two concrete zones register with the driving test manager, if there is one.
 */
#include "missions/test_zones.h"

#include "missions/driving_test_manager.h"

namespace Tovra::DrivingTest {

bool IsCar(const Collider& collider) {
  return collider.object->tag == "Player" || collider.object->GetInParents<CarController>();
}

void ParkingZone::OnTriggerStay(Collider& other) {
  if (!IsCar(other)) return;
  carInside = true;
  if (auto* controller = other.object->GetInParents<CarController>()) car = controller->object;
}

void ParkingZone::OnTriggerExit(Collider& other) {
  if (IsCar(other)) carInside = false;
}

bool ParkingZone::IsHeadingOk(float tolerance) const {
  if (!car) return false;
  const float angle = Angle(object->Forward(), car->Forward());
  // With a tolerance of 15, angles of 10 and 170 degrees pass, while 90 and exactly 15 fail.
  return angle < tolerance || angle > 180 - tolerance;
}

void ParkingBoxZone::OnStart() {
  if (DrivingTestManager* manager = DrivingTestManager::Instance()) manager->RegisterParkingZone(this);
}

void DoubleParkingZone::OnStart() {
  if (DrivingTestManager* manager = DrivingTestManager::Instance()) manager->RegisterDoubleParkingZone(this);
}

}  // namespace Tovra::DrivingTest
