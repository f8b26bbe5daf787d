// Questions to the physical world, and the engine's calls that advance it. Queries ignore triggers.
#pragma once

#include <optional>

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/layers.h"

namespace Tovra {

struct RayHit {
  Collider* collider;
  Vec3 point;
  Vec3 normal;
  float distance;
};

struct QueryFilter {
  LayerMask layers = kQueryLayers;
  const Object* except = nullptr;  // with everything below it
  bool fixedOnly = false;          // skips colliders that belong to a body
  bool views = false;              // also meets view-only colliders, as a camera's line of sight does
};

namespace Physics {

inline constexpr float kGravity = 9.81F;

// A cast does not see a collider that it starts inside.
std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float distance, const QueryFilter& filter = {});
std::optional<RayHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float distance,
                                 const QueryFilter& filter = {});
// `height` is the upright capsule's whole length.
std::optional<RayHit> CapsuleCast(Vec3 center, float radius, float height, Vec3 direction, float distance,
                                  const QueryFilter& filter = {});
std::vector<Collider*> OverlapSphere(Vec3 center, float radius, const QueryFilter& filter = {});

// Puts every body's object at its true place, for the components' physics step.
void BeginStep();
// Simulates, then sends the trigger and collision notices.
void Simulate(float seconds);
// Shows every body `fraction` of the way from its place before the last step to its place now.
void Interpolate(float fraction);

}  // namespace Physics
}  // namespace Tovra
