#include "driving/traffic/npc_vehicle_controller.h"

#include "driving/traffic/traffic_manager.h"
#include "platform/core/random.h"
#include "platform/physics/physics.h"

namespace Tovra {
namespace {

// x approaching y at rate r over the step, as the pedals are eased.
float Approached(float x, float y, float rate) { return Clamp01(x + (y - x) * (rate * Time::PhysicsStep())); }

Vec3 DirectionOrZero(Vec3 offset) {
  const float length = Length(offset);
  return length > 0.00001F ? offset / length : kZero;
}

// What a driver allows for stopping: the time before the brakes bite, and a firm stop on a wet road.
constexpr float kReactionSeconds = 0.5F;
constexpr float kDeceleration = 4.5F;  // m/s²
// How far from the middle of its lane something may stand and still be in the car's way.
constexpr float kLaneHalfWidth = 1.9F;
constexpr float kBodyHalfWidth = 0.8F;  // m, a little less than any traffic car's
constexpr int kPathNodes = 4;           // of the road ahead, to tell the car's own lane from the others
// A car that has stood this long for traffic crossing its way, and a little more that differs from car to car, goes
// on regardless for a while: otherwise cars turning across each other at a crossing would wait for ever.
constexpr float kPatience = 2, kPatienceSpread = 3, kGoingOn = 2;  // s

float SquaredDistanceToSegment(Vec3 point, Vec3 a, Vec3 b) {
  const Vec3 ab = Horizontal(b - a), ap = Horizontal(point - a);
  const float t = Clamp01(Dot(ap, ab) / std::max(Dot(ab, ab), 1e-6F));
  const Vec3 off = ap - ab * t;
  return Dot(off, off);
}

}  // namespace

void NPCVehicleController::OnStart() {
  if (!currentTarget) {
    float nearest = std::numeric_limits<float>::infinity();
    for (WaypointNode* node : FindAll<WaypointNode>()) {
      const float distance = Distance(node->object->Position(), object->Position());
      if (distance < nearest) {
        nearest = distance;
        currentTarget = node;
      }
    }
  }
  if (currentTarget) {
    const Vec3 offset = Horizontal(currentTarget->object->Position() - object->Position());
    if (Dot(offset, offset) >= 1e-10F) object->SetRotation(LookRotation(offset));
  }
  patience = kPatience + Random().Range(0, kPatienceSpread);
  Start(DriveLoop());
}

Routine NPCVehicleController::DriveLoop() {
  for (;;) {
    if (!currentTarget) {
      co_await Seconds(0.5F);
      continue;
    }
    DriveStep();
    co_await NextPhysicsStep();
  }
}

void NPCVehicleController::DriveStep() {
  const Vec3 toTarget = currentTarget->object->Position() - object->Position();
  if (Length(Horizontal(toTarget)) < reachThreshold) {
    SelectNextNode();
    if (!currentTarget || !object->IsShown()) return;
  }
  Steer();
  Pedals();
  // The rays reach at least as far as the car needs to stop for something that stands. Besides the three from its
  // middle, two run straight ahead from its sides, so that a narrow car standing off the middle of the lane is
  // not missed between them.
  const float reach = std::max(detectionRange, StoppingReach(0));
  const Vec3 forward = object->Forward(), side = object->Right() * kBodyHalfWidth;
  heldByCrossing = false;
  isBraking = SeesObstacle(kZero, forward, reach) ||
              SeesObstacle(kZero, AngleAxis(sideRayAngle, kUp) * forward, 0.65F * reach) ||
              SeesObstacle(kZero, AngleAxis(-sideRayAngle, kUp) * forward, 0.65F * reach) ||
              SeesObstacle(side, forward, reach) || SeesObstacle(-side, forward, reach);
  const float step = Time::PhysicsStep();
  const bool standing = !carController || carController->speed < 1;
  heldFor = isBraking && heldByCrossing && standing ? heldFor + step : 0;
  goingOnFor = heldFor > patience ? kGoingOn : std::max(0.F, goingOnFor - step);
  ApplyToCarController();
}

float NPCVehicleController::StoppingReach(float obstacleSpeed) const {
  const RigidBody* body = carController ? carController->Body() : nullptr;
  const float closing = body ? std::max(0.F, Dot(body->velocity, object->Forward()) - obstacleSpeed) : 0;
  return stoppingDistance + closing * kReactionSeconds + closing * closing / (2 * kDeceleration);
}

bool NPCVehicleController::InOwnLane(Vec3 point) const {
  Vec3 from = object->Position();
  const WaypointNode* node = currentTarget.Get();
  if (!node)
    return SquaredDistanceToSegment(point, from, from + object->Forward() * 1000.F) < kLaneHalfWidth * kLaneHalfWidth;
  for (int i = 0; node && i < kPathNodes; ++i) {
    const Vec3 to = node->object->Position();
    if (SquaredDistanceToSegment(point, from, to) < kLaneHalfWidth * kLaneHalfWidth) return true;
    // Onwards as the car will go: the branch closest to straight on.
    const Vec3 heading = DirectionOrZero(Horizontal(to - from));
    const WaypointNode* next = nullptr;
    float best = -std::numeric_limits<float>::infinity();
    for (const WaypointNode* candidate : node->nextNodes) {
      if (!candidate) continue;
      const float alignment = Dot(heading, DirectionOrZero(Horizontal(candidate->object->Position() - to)));
      if (alignment > best) {
        best = alignment;
        next = candidate;
      }
    }
    from = to;
    node = next;
  }
  return false;
}

void NPCVehicleController::Steer() {
  const Vec3 position = object->Position();
  const Vec3 toTarget = currentTarget->object->Position() - position;
  const float distance = Length(toTarget);
  const Vec3 direction = distance > 0.00001F ? toTarget / distance : kZero;
  Vec3 aim =
      distance <= lookAheadDistance ? currentTarget->object->Position() : position + direction * lookAheadDistance;
  aim.y = position.y;
  steerInput = Clamp(object->ToLocal(aim).x / steerSensitivity, -1, 1);
  const Vec3 forward = object->Forward();
  isSharpTurn = Length(direction) > 0 && Angle(forward, direction) > sharpTurnAngle;
}

void NPCVehicleController::Pedals() {
  if (isWaiting) {
    throttleInput = 0;
    brakeInput = 1;
    return;
  }
  const float limit = currentTarget->speedLimit;
  const float target = isSharpTurn ? std::min(turnSpeed, limit) : limit;
  if (isBraking) {
    throttleInput = 0;
    brakeInput = Approached(brakeInput, 1, 5);
    return;
  }
  const float speed = carController ? carController->speed : 0;
  if (speed < target - 2) {
    throttleInput = Approached(throttleInput, Clamp01((target - speed) / 20), 3);
    brakeInput = 0;
  } else if (speed > target + 4) {
    throttleInput = 0;
    brakeInput = Approached(brakeInput, 0.5F, 4);
  } else {
    throttleInput = Approached(throttleInput, 0.3F, 2);
    brakeInput = 0;
  }
}

// Something counts when it stands in the car's own lane, nearer than the car needs to stop for it: a car in the
// next lane, or a post beside the road, does not.
bool NPCVehicleController::SeesObstacle(Vec3 offset, Vec3 direction, float range) {
  const std::optional<RayHit> hit = Physics::Raycast(object->Position() + offset + kUp * 0.6F, direction, range);
  if (!hit || &hit->collider->object->Root() == &object->Root()) return false;
  // Traffic that crosses the car's way or comes towards it is only waited for when it is near: were the cars at a
  // crossing to stop for each other from afar, they would wait for each other for ever.
  const auto* driver = hit->collider->object->GetInParents<NPCVehicleController>();
  const bool sameWay = !driver || Dot(driver->object->Forward(), object->Forward()) > 0.5F;
  if (!sameWay && goingOnFor > 0) return false;
  const RigidBody* other = hit->collider->Body();
  const float otherSpeed = other ? Dot(other->velocity, object->Forward()) : 0;
  if (hit->distance >= (sameWay ? StoppingReach(otherSpeed) : stoppingDistance) || !InOwnLane(hit->point)) return false;
  heldByCrossing = !sameWay;
  return true;
}

void NPCVehicleController::ApplyToCarController() {
  if (!carController) return;
  carController->externalControl = true;
  carController->throttleInput = throttleInput;
  carController->brakeInput = brakeInput;
  carController->steerInput = steerInput;
  carController->handbrakeInput = 0;
}

void NPCVehicleController::SelectNextNode() {
  WaypointNode* best = nullptr;
  float bestAlignment = -std::numeric_limits<float>::infinity();
  const Vec3 forward = object->Forward();
  for (WaypointNode* candidate : currentTarget->nextNodes) {
    if (!candidate) continue;
    const float alignment = Dot(forward, DirectionOrZero(candidate->object->Position() - object->Position()));
    if (alignment > bestAlignment) {
      bestAlignment = alignment;
      best = candidate;
    }
  }
  if (best) {
    currentTarget = best;
  } else if (TrafficManager::Instance) {
    TrafficManager::Instance->OnCarReachedEnd(object->Root());
  }
}

}  // namespace Tovra
