#include "driving/traffic/npc_vehicle_controller.h"

#include "driving/traffic/traffic_manager.h"
#include "platform/physics/physics.h"

namespace Tovra {
namespace {

// x approaching y at rate r over the step, as the pedals are eased.
float Approached(float x, float y, float rate) { return Clamp01(x + (y - x) * (rate * Time::PhysicsStep())); }

Vec3 DirectionOrZero(Vec3 offset) {
  const float length = Length(offset);
  return length > 0.00001F ? offset / length : kZero;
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
  const Vec3 forward = object->Forward();
  isBraking = SeesObstacle(forward, detectionRange) ||
              SeesObstacle(AngleAxis(sideRayAngle, kUp) * forward, 0.65F * detectionRange) ||
              SeesObstacle(AngleAxis(-sideRayAngle, kUp) * forward, 0.65F * detectionRange);
  ApplyToCarController();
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

bool NPCVehicleController::SeesObstacle(Vec3 direction, float range) const {
  const std::optional<RayHit> hit = Physics::Raycast(object->Position() + kUp * 0.6F, direction, range);
  if (!hit || &hit->collider->object->Root() == &object->Root()) return false;
  return hit->distance < stoppingDistance;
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
