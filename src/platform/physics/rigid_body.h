// Lets physics move its object. Between steps the object is shown at an interpolated place; moving the object
// by hand puts the body there.
#pragma once

#include "platform/scene/object.h"

namespace Tovra {

struct BodyState;

enum class ForceMode {
  Force,           // over the coming step
  Acceleration,    // likewise, whatever the mass or inertia
  VelocityChange,  // at once, whatever the mass or inertia
};

class RigidBody : public Component {
 public:
  float mass = 1;           // kg
  Vec3 inertia = kZero;     // kg·m² about the object's axes; from the colliders' bounds when zero
  float linearDamping = 0;  // 1/s
  float angularDamping = 0.05F;
  bool isKinematic = false;  // follows its object, and is pushed by nothing

  Vec3 velocity = kZero;         // of the centre of mass, m/s
  Vec3 angularVelocity = kZero;  // rad/s

  RigidBody();
  ~RigidBody() override;

  // In the object's own axes.
  Vec3 CenterOfMass() const { return centerOfMass; }
  void SetCenterOfMass(Vec3 localPoint);
  Vec3 WorldCenterOfMass() const { return object->ToWorld(centerOfMass); }
  Vec3 VelocityAt(Vec3 point) const { return velocity + Cross(angularVelocity, point - WorldCenterOfMass()); }

  // All in world axes.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAt(Vec3 force, Vec3 point);

  // Moves it, with the state that interpolation keeps, when the whole world is shifted.
  void Shift(Vec3 by);

  BodyState& State() const { return *state; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec3 centerOfMass = kZero;
  std::unique_ptr<BodyState> state;
};

}  // namespace Tovra
