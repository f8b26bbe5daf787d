// A solid shape, or a trigger volume. A solid one belongs to the nearest body at or above its object, and is
// part of the fixed world when there is none. Set its shape before it is enabled; the object's scale is ignored.
#pragma once

#include <array>

#include "platform/scene/object.h"

namespace Tovra {

class RigidBody;
struct ColliderState;

class Collider : public Component {
 public:
  enum class Shape { Box, Sphere, Capsule, Cylinder, Hull };

  Shape shape = Shape::Box;
  Vec3 center = kZero;
  Vec3 size{1};              // for the round shapes, x is the diameter and y the upright length
  std::vector<Vec3> points;  // of a hull
  bool isTrigger = false;
  // Fixed and solid to the eye only, as foliage is: no body or character meets it, only a query that asks for it.
  bool viewOnly = false;
  float friction = 0.3F;
  float bounce = 0.3F;

  Collider();
  ~Collider() override;

  RigidBody* Body() const;
  // A box's eight corners, in the world.
  std::array<Vec3, 8> Corners() const;
  ColliderState& State() const { return *state; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::unique_ptr<ColliderState> state;
};

Collider& AddBoxCollider(Object& object, Vec3 center, Vec3 size);
Collider& AddTrigger(Object& object, Vec3 center, Vec3 size);

// The first touch between two solid things, as one of them sees it.
struct Collision {
  Object* other;  // the other body's object, or the fixed collider's
  Vec3 relativeVelocity;
  Vec3 point;
  Vec3 normal;  // away from the other
};

}  // namespace Tovra
