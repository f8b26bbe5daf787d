// One wheel: a spring on a ray, and a tyre. Its object stands where the hub rests under the car's own weight.
#pragma once

#include "platform/physics/rigid_body.h"

namespace Tovra {

class Wheel : public Component {
 public:
  float radius = 0.32F;
  float width = 0.22F;
  float travel = 0.13F;      // metres either way from rest
  float springRate = 128;    // N/m for each kilogram that it carries
  float damperRate = 11.2F;  // N·s/m likewise
  float grip = 1.3F;
  float camber = 0;     // degrees; negative leans the top inward, and a little of that grips better
  Ref<Object> visual;   // is moved, steered, leant and spun
  Vec3 center = kZero;  // where the suspension acts, from the hub in its own axes

  // Written by the car controller.
  float steerAngle = 0;
  float driveTorque = 0;  // N·m
  float brakeTorque = 0;
  float gripScale = 1;
  bool limitsSpin = false;
  bool limitsLock = false;

  // As of the last physics step.
  bool isGrounded = false;
  Vec3 contactPoint = kZero;
  float compression = 0;   // metres above rest
  float sidewaysSlip = 0;  // signed; 1 is a slide of 30 degrees
  float forwardSlip = 0;   // 1 spins freely, -1 is locked
  float rollingSpeed = 0;  // m/s of the ground along the wheel

  // How hard the tyre scrubs, 0..1.
  float Skid() const;

  void OnCreate() override { body = object->GetInParents<RigidBody>(); }
  void OnPhysicsStep() override;
  void OnFrame() override;

 private:
  Vec2 TyreForce(Vec2 slide, float load);
  Vec3 HoldingForce(Vec3 velocity, float limit);
  float CarriedMass() const { return body->mass / 4; }
  Vec3 Center() const { return object->Position() + object->Rotation() * center; }

  Ref<RigidBody> body;
  Vec3 anchor = kZero;
  bool anchored = false;
  float spin = 0;
  float shownCompression = 0;
};

}  // namespace Tovra
