#include "platform/physics/collider.h"

#include "platform/physics/private/physics_world.h"

namespace Tovra {

Collider::Collider() : state(std::make_unique<ColliderState>()) {}
Collider::~Collider() = default;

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
