/*
 * Drives a car round a circuit by writing the controller's inputs on each physics step. It first
 * moves on past a reached waypoint, then steers at a point ahead, and last picks throttle or brake
 * from the speed that the bends allow.
 */
#include "platform/vehicle/computer_driver.h"

namespace Tovra {

void ComputerDriver::OnCreate() {
  car = object->Get<CarController>();
  if (car) car->externalControl = true;
}

float ComputerDriver::BendSpeed(int index) const {
  // Asks for both neighbours, so it relies on the circuit accepting -1 and Count() as indices.
  const Vec3 in = Normalized(Horizontal(circuit->At(index).position - circuit->At(index - 1).position)),
             out = Normalized(Horizontal(circuit->At(index + 1).position - circuit->At(index).position));
  // Rounding can push the product just past 1, where acos has no result. A turn of 45 degrees
  // gives 0.5, halfway between the two speeds.
  const float turn = std::acos(Clamp(Dot(in, out), -1, 1)) / (kPi / 2);  // 1 is a right angle
  return Lerp(topSpeed, cornerSpeed, Clamp01(turn));
}

void ComputerDriver::OnPhysicsStep() {
  if (!car || !circuit || circuit->Count() == 0) return;
  const Vec3 position = object->Position();
  const Waypoint& target = circuit->At(currentWaypoint);
  if (Length(Horizontal(target.position - position)) < target.radius) {
    ++passed;
    if (++currentWaypoint >= circuit->Count()) {
      currentWaypoint = 0;
      ++lap;
    }
  }
  if (held) {
    car->throttleInput = 0;
    car->brakeInput = 1;
    car->steerInput = 0;
    car->handbrakeInput = 1;
    return;
  }
  // Aims between the next point and the one after, so that it turns in before reaching the point.
  const Vec3 next = circuit->At(currentWaypoint).position, after = circuit->At(currentWaypoint + 1).position;
  const float toNext = Length(Horizontal(next - position));
  // From 25 m away it aims at the next point itself; at 10 m the aim has moved 60% of the way to
  // the one after.
  const Vec3 aim = Lerp(after, next, Clamp01(toNext / 25));
  const Vec3 local = object->DirectionToLocal(Horizontal(aim - position));
  const float angle = Degrees(std::atan2(local.x, local.z));
  const float range = std::max(car->SteerRange(), 5.F);
  car->steerInput = Clamp(angle / range, -1, 1);

  // The slowest of this bend and the next, if that one is within braking room.
  const float speedMs = car->speed / kKmhPerMps;
  float wanted = BendSpeed(currentWaypoint);
  // Far from the bend its limit loosens: halfway to topSpeed at 60 m, fully at 90 m.
  if (toNext > speedMs * brakingRoom + 10) wanted = Lerp(wanted, topSpeed, Clamp01((toNext - 30) / 60));
  if (std::abs(angle) > 50) wanted = std::min(wanted, cornerSpeed * 0.6F);
  const float over = car->speed - wanted;
  car->throttleInput = over < 0 ? Clamp01(-over / 10 + 0.3F) : 0;
  // Between 0 and 6 km/h too fast it coasts, so that it does not flicker between throttle and
  // brake.
  car->brakeInput = over > 6 ? Clamp01(over / 25) : 0;
  car->handbrakeInput = 0;
  car->reverseInput = false;
}

}  // namespace Tovra
