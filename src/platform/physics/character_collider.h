// Moves an upright capsule through the world by sliding it along what it meets, stepping up low edges such as
// kerbs. It is not a collider itself: nothing else bumps into it, and it stops at walls, cars and anything solid.
#pragma once

#include "platform/physics/physics.h"

namespace Tovra {

class CharacterCollider : public Component {
 public:
  float radius = 0.3F;            // m
  float height = 1.8F;            // m, the capsule's whole length
  Vec3 center{0, 0.9F, 0};        // of the capsule, above the object's origin at the feet
  float stepOffset = 0.3F;        // m, the highest edge that it walks up
  float skinWidth = 0.005F;       // m kept between it and what it touches
  float slopeLimit = 50;          // degrees of the steepest ground it stands on
  LayerMask layers = kAllLayers;  // what stops it

  // Whether the last move that went down ended on walkable ground.
  bool IsGrounded() const { return grounded; }
  // Sides, above or below: what the last move touched.
  bool touchedSides = false, touchedAbove = false;

  // Moves by that offset as far as the world allows, and puts the object there.
  void Move(Vec3 offset);

 private:
  struct Slid {
    Vec3 position;
    bool hitGround = false, hitSides = false, hitAbove = false;
  };
  Slid Slide(Vec3 from, Vec3 offset) const;
  std::optional<RayHit> Cast(Vec3 feet, Vec3 direction, float distance) const;
  bool Walkable(Vec3 normal) const { return normal.y >= std::cos(Radians(slopeLimit)); }

  bool grounded = false;
};

}  // namespace Tovra
