/*
 * Answers casts and overlaps in two stages: the world gathers the colliders whose bounds come near
 * the query, then each is tested by its own shape. Casts keep the closest hit, and Nearest
 * normalizes the direction first, so that the tests measure along a unit vector. Boxes get their
 * own ray test and are trimmed for sweeps, while other shapes go to Bullet as they are.
 */
#include "platform/physics/physics.h"

#include "platform/physics/private/physics_world.h"

namespace Tovra::Physics {
namespace {

// Bullet's own ray is far off against a large box.
std::optional<RayHit> RayAgainstBox(Collider& box, Vec3 origin, Vec3 direction, float distance) {
  const btTransform& place = box.State().proxy.getWorldTransform();
  // A vector times the matrix turns by the inverse rotation, which brings the direction into the
  // box's own frame.
  const Vec3 from = FromBullet(place.invXform(ToBullet(origin))),
             along = FromBullet(ToBullet(direction) * place.getBasis());
  // The ray is inside the box from its last entry between a pair of faces to its first exit. From
  // x = -5 along +x, a box 2 wide at the origin gives enter 4 and leave 6.
  float enter = 0, leave = distance;
  Vec3 normal = kZero;
  for (int axis = 0; axis < 3; ++axis) {
    const float half = box.size[axis] / 2;
    if (std::abs(along[axis]) < 1e-9F) {
      if (std::abs(from[axis]) > half) return std::nullopt;
      continue;
    }
    const float near = (-Sign(along[axis]) * half - from[axis]) / along[axis];
    leave = std::min(leave, (Sign(along[axis]) * half - from[axis]) / along[axis]);
    // An entry behind the start, or before one already found, changes nothing.
    if (near < enter) continue;
    enter = near;
    normal = kZero;
    normal[axis] = -Sign(along[axis]);
  }
  // The normal is still zero when the ray starts inside the box, and that counts as no hit.
  if (enter > leave || normal == kZero) return std::nullopt;
  return RayHit{&box, origin + direction * enter, FromBullet(place.getBasis() * ToBullet(normal)), enter};
}

std::optional<RayHit> RayAgainst(Collider& collider, Vec3 origin, Vec3 direction, float distance) {
  if (collider.shape == Collider::Shape::Box) return RayAgainstBox(collider, origin, direction, distance);
  btCollisionObject& proxy = collider.State().proxy;
  const btTransform from = ToBullet(origin, kNoRotation), to = ToBullet(origin + direction * distance, kNoRotation);
  btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
  btCollisionWorld::rayTestSingle(from, to, &proxy, proxy.getCollisionShape(), proxy.getWorldTransform(), result);
  if (!result.hasHit()) return std::nullopt;
  return RayHit{&collider, FromBullet(result.m_hitPointWorld), FromBullet(result.m_hitNormalWorld),
                result.m_closestHitFraction * distance};
}

std::optional<RayHit> SweepAgainst(Collider& collider, const btConvexShape& shape, Vec3 origin, Vec3 direction,
                                   float distance) {
  const btTransform from = ToBullet(origin, kNoRotation), to = ToBullet(origin + direction * distance, kNoRotation);
  btCollisionObject& proxy = collider.State().proxy;
  const btCollisionShape* target = proxy.getCollisionShape();
  btTransform place = proxy.getWorldTransform();
  // Bullet is only exact against shapes of a modest size, so a box is cut down to the part near the sweep.
  std::optional<btBoxShape> nearPart;
  if (collider.shape == Collider::Shape::Box) {
    const Vec3 middle = FromBullet(place.invXform(from.getOrigin().lerp(to.getOrigin(), 0.5F))),
               half = collider.size / 2.F;
    // Half the sweep, the shape's own extent and 1 m to spare. With a 2 m sweep and an extent of
    // 0.9 the reach is 2.9, so at most 5.8 m of the box is left on each axis.
    const float reach = distance / 2 + shape.getAngularMotionDisc() + 1;
    const Vec3 low = glm::max(middle - reach, -half), high = glm::min(middle + reach, half);
    // Nothing of the box lies within reach on some axis.
    if (glm::any(glm::greaterThanEqual(low, high))) return std::nullopt;
    target = &nearPart.emplace(ToBullet((high - low) / 2.F));
    place.setOrigin(place * ToBullet((low + high) / 2.F));
  }
  btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
  btCollisionWorld::objectQuerySingle(&shape, from, to, &proxy, target, place, result, 0);
  // A surface that the shape slides along or moves away from does not stop it.
  if (!result.hasHit() || Dot(FromBullet(result.m_hitNormalWorld), direction) >= 0) return std::nullopt;
  return RayHit{&collider, FromBullet(result.m_hitPointWorld), FromBullet(result.m_hitNormalWorld),
                result.m_closestHitFraction * distance};
}

template <class Test>
std::optional<RayHit> Nearest(Vec3 origin, Vec3 direction, float distance, float thickness, const QueryFilter& filter,
                              const Test& test) {
  const Vec3 unit = Normalized(direction), end = origin + unit * distance;
  std::optional<RayHit> nearest;
  // No direction or no length finds nothing, even when something touches the start.
  if (unit == kZero || distance <= 0) return nearest;
  for (Collider* collider :
       PhysicsWorld::Get().Near(glm::min(origin, end) - thickness, glm::max(origin, end) + thickness, filter)) {
    const std::optional<RayHit> hit = test(*collider, unit);
    if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
  }
  return nearest;
}

}  // namespace

std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float distance, const QueryFilter& filter) {
  return Nearest(origin, direction, distance, 0, filter,
                 [&](Collider& collider, Vec3 unit) { return RayAgainst(collider, origin, unit, distance); });
}

std::optional<RayHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float distance, const QueryFilter& filter) {
  return CapsuleCast(origin, radius, 2 * radius, direction, distance, filter);
}

std::optional<RayHit> CapsuleCast(Vec3 center, float radius, float height, Vec3 direction, float distance,
                                  const QueryFilter& filter) {
  // Bullet's height leaves out the round ends: radius 0.3 and height 1.8 give 1.2, and a sphere
  // gives 0.
  const btCapsuleShape capsule(radius, std::max(height - 2 * radius, 0.F));
  return Nearest(center, direction, distance, std::max(height / 2, radius), filter, [&](Collider& collider, Vec3 unit) {
    return SweepAgainst(collider, capsule, center, unit, distance);
  });
}

std::vector<Collider*> OverlapSphere(Vec3 center, float radius, const QueryFilter& filter) {
  btSphereShape shape(radius);
  // Only lends its shape and place to the pair test; it is not added to the world.
  btCollisionObject sphere;
  sphere.setCollisionShape(&shape);
  sphere.setWorldTransform(ToBullet(center, kNoRotation));
  // The box around the sphere also finds things beyond its curve, so each is then tested for a
  // true overlap.
  std::vector<Collider*> found = PhysicsWorld::Get().Near(center - radius, center + radius, filter);
  std::erase_if(
      found, [&](const Collider* collider) { return !PhysicsWorld::Get().Overlap(sphere, collider->State().proxy); });
  return found;
}

void BeginStep() { PhysicsWorld::Get().BeginStep(); }
void Simulate(float seconds) { PhysicsWorld::Get().Simulate(seconds); }
void Interpolate(float fraction) { PhysicsWorld::Get().Interpolate(fraction); }

}  // namespace Tovra::Physics
