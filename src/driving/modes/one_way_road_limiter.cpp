/*
 * Measures the car's progress along one fixed horizontal direction, taken from its heading when
 * SetUp runs. Each physics step raises the farthest progress and acts only when the car falls
 * behind the limit that trails it. Progress counts from originPos, so when the world is moved,
 * Shift must move that point by the same offset.
 */
#include "driving/modes/one_way_road_limiter.h"

#include "platform/physics/rigid_body.h"
#include "platform/scene/scene.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

Routine OneWayRoadLimiter::SetUp() {
  co_await Seconds(1);
  if (!player) {
    if (CarController* car = Vehicles::FindPlayerCar()) player = car->object;
  }
  if (!player) {
    Log::Error("OneWayRoadLimiter: ماشین بازیکن پیدا نشد!");
    SetEnabled(false);
    co_return;
  }
  originPos = player->Position();
  const Vec3 forward = player->Forward();
  const Vec3 flat{forward.x, 0, forward.z};
  // A car pointing almost straight up or down has no usable flat heading, and normalizing a
  // near-zero vector would give a meaningless direction.
  forwardDir = Dot(flat, flat) < 0.0001F ? kForward : Normalized(flat);
  maxForwardDist = 0;
  ready = true;
  Log::Info(Format("OneWayRoadLimiter: تنظیم شد. جهت جلو = ({0:F2}, {1:F2}, {2:F2})", forwardDir.x, forwardDir.y,
                   forwardDir.z));
}

void OneWayRoadLimiter::OnPhysicsStep() {
  if (!ready || !player) return;
  const Vec3 position = player->Position();
  const float along = Dot(position - originPos, forwardDir);
  maxForwardDist = std::max(maxForwardDist, along);
  const float limit = maxForwardDist - backDistanceAllowed;
  // With a farthest point of 120 m and 5 m allowed, the limit is 115: at 116 nothing happens, at
  // 112 the car is held.
  if (along >= limit) return;
  const Vec3 held = originPos + forwardDir * limit;
  player->SetPosition({held.x, position.y, held.z});
  if (!stopBackwardVelocity) return;
  if (RigidBody* body = player->Get<RigidBody>()) {
    const float backward = Dot(body->velocity, forwardDir);
    // Takes out just the backward part: at -4 m/s along forwardDir this adds 4, leaving sideways
    // and vertical speed as they were.
    if (backward < 0) body->velocity -= forwardDir * backward;
  }
}

}  // namespace Tovra
