/*
 * Keeps a collider in the physics world while it is enabled, and sets up boxes and triggers on
 * objects.
 */
#include "platform/physics/collider.h"

#include "platform/physics/private/physics_world.h"

namespace Tovra {

Collider::Collider() : state(std::make_unique<ColliderState>()) {}
// Defaulted here because unique_ptr needs the whole ColliderState to delete it.
Collider::~Collider() = default;

std::array<Vec3, 8> Collider::Corners() const {
  std::array<Vec3, 8> corners;
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of the number picks a side: 5 is binary 101, so that corner is at +x, -y, +z.
    const Vec3 side{corner & 1 ? 0.5F : -0.5F, corner & 2 ? 0.5F : -0.5F, corner & 4 ? 0.5F : -0.5F};
    corners[size_t(corner)] = object->ToWorld(center + size * side);
  }
  return corners;
}

RigidBody* Collider::Body() const { return object->GetInParents<RigidBody>(); }

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }
void Collider::OnDisable() { PhysicsWorld::Get().Remove(*this); }

Collider& AddBoxCollider(Object& object, Vec3 center, Vec3 size) {
  Collider& collider = object.Add<Collider>();
  collider.center = center;
  collider.size = size;
  return collider;
}

Collider& AddTrigger(Object& object, Vec3 center, Vec3 size) {
  Collider& trigger = AddBoxCollider(object, center, size);
  trigger.isTrigger = true;
  return trigger;
}

}  // namespace Tovra
