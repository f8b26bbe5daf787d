/*
 * Sudden changes go straight into the public velocities, while forces and torques add up in the
 * BodyState shared with PhysicsWorld, which the body joins when enabled and leaves when disabled.
 */
#include "platform/physics/rigid_body.h"

#include "platform/physics/private/physics_world.h"

namespace Tovra {

RigidBody::RigidBody() : state(std::make_unique<BodyState>()) {}
RigidBody::~RigidBody() = default;

void RigidBody::SetCenterOfMass(Vec3 localPoint) {
  // Must come before centerOfMass changes, as it needs the old centre; one moved 1 m square to a 2
  // rad/s spin gains 2 m/s.
  velocity += Cross(angularVelocity, object->Rotation() * (localPoint - centerOfMass));
  centerOfMass = localPoint;
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
  if (mode == ForceMode::VelocityChange) {
    velocity += force;
  } else {
    state->acceleration += mode == ForceMode::Force ? force / mass : force;
  }
}

void RigidBody::AddTorque(Vec3 torque, ForceMode mode) {
  (mode == ForceMode::VelocityChange ? angularVelocity
   : mode == ForceMode::Force        ? state->torque
                                     : state->angularAcceleration) += torque;
}

void RigidBody::AddForceAt(Vec3 force, Vec3 point) {
  AddForce(force);
  AddTorque(Cross(point - WorldCenterOfMass(), force));
}

void RigidBody::Shift(Vec3 by) {
  // Takes in a move made by hand, so that the shift starts from there.
  state->NoticeMove(*object);
  state->previous.position += by;
  state->current.position += by;
  state->Show(*object, {state->shown.position + by, state->shown.rotation});
}

void RigidBody::OnEnable() { PhysicsWorld::Get().Add(*this); }
void RigidBody::OnDisable() { PhysicsWorld::Get().Remove(*this); }

}  // namespace Tovra
