#include "platform/physics/character_collider.h"

#include "platform/scene/object.h"

namespace Tovra {
namespace {

constexpr int kRounds = 4;
constexpr float kTiny = 1e-5F;
// Each sweep starts this far behind the capsule: from closer than Bullet's shape margins a sweep finds nothing.
constexpr float kBackoff = 0.06F;

}  // namespace

std::optional<RayHit> CharacterCollider::Cast(Vec3 feet, Vec3 direction, float distance) const {
  const QueryFilter filter{.layers = layers, .except = object};
  // Only across: going up or down it would start inside the edge that it steps over.
  const float back = std::abs(direction.y) < 0.5F ? kBackoff : 0;
  std::optional<RayHit> hit =
      Physics::CapsuleCast(feet + center - direction * back, radius, height, direction, distance + back, filter);
  if (hit) hit->distance -= back;
  return hit;
}

CharacterCollider::Slid CharacterCollider::Slide(Vec3 from, Vec3 offset) const {
  Slid result{from};
  for (int round = 0; round < kRounds; ++round) {
    const float distance = Length(offset);
    if (distance < kTiny) break;
    const Vec3 direction = offset / distance;
    const std::optional<RayHit> hit = Cast(result.position, direction, distance + skinWidth);
    if (!hit) {
      result.position += offset;
      break;
    }
    const float travel = std::max(hit->distance - skinWidth, 0.F);
    result.position += direction * travel;
    if (Walkable(hit->normal)) {
      result.hitGround = true;
      // Falling onto ground ends there, rather than sliding down the slope or off an edge.
      if (offset.x == 0 && offset.z == 0) break;
    } else if (hit->normal.y < -0.5F) {
      result.hitAbove = true;
    } else {
      result.hitSides = true;
    }
    // What is left of the move runs along the surface.
    Vec3 rest = direction * (distance - travel);
    rest -= hit->normal * Dot(rest, hit->normal);
    // Sliding must never climb a steep face.
    if (!Walkable(hit->normal) && rest.y > 0 && offset.y <= 0) rest.y = 0;
    offset = rest;
  }
  return result;
}

void CharacterCollider::Move(Vec3 offset) {
  const Vec3 start = object->Position();
  const Vec3 across = Horizontal(offset), vertical{0, offset.y, 0};
  Vec3 position = start;
  touchedSides = touchedAbove = false;

  if (Length(across) > kTiny) {
    const Slid flat = Slide(position, across);
    position = flat.position;
    touchedSides = flat.hitSides;
    const float wanted = Length(across), got = Length(Horizontal(flat.position - start));
    // Blocked by a low edge: go up by the step, across, and back down onto what lies there.
    if (flat.hitSides && got < wanted * 0.9F && stepOffset > 0) {
      const Slid up = Slide(start, {0, stepOffset, 0});
      const Slid over = Slide(up.position, across);
      const float climbed = up.position.y - start.y;
      const std::optional<RayHit> floor = Cast(over.position, -kUp, climbed + skinWidth * 2);
      // Landing on the rounded edge itself counts: the next steps carry it on up and over.
      if (floor && floor->normal.y > 0.3F && Length(Horizontal(over.position - start)) > got + kTiny) {
        position = over.position - kUp * std::max(floor->distance - skinWidth, 0.F);
        touchedSides = over.hitSides;
      }
    }
  }
  if (std::abs(vertical.y) > kTiny) {
    const Slid fall = Slide(position, vertical);
    position = fall.position;
    grounded = vertical.y < 0 && fall.hitGround;
    touchedAbove = fall.hitAbove;
  }
  object->SetPosition(position);
}

}  // namespace Tovra
