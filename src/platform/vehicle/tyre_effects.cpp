/*
 * Gives each of the car's four wheels a smoke emitter and a trail of dark quads, both driven by
 * Wheel::Skid. OnFrame sets the smoke and passes the wheel to Extend, which adds a quad when the
 * wheel has moved far enough. The trails share one mesh, used as a ring of quads.
 */
#include "platform/vehicle/tyre_effects.h"

#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace Tovra {
namespace {

constexpr size_t kMostMarks = 700;  // the oldest are reused
constexpr float kMarkLength = 0.5F, kLongestMark = 4;
constexpr float kSmokeRate = 26;

ParticleSystem& AddSmoke(const Wheel& wheel) {
  ParticleSystem& smoke = wheel.object->AddChild("Smoke", kZero, Euler(-90, 0, 0)).Add<ParticleSystem>();
  smoke.maxParticles = 30;
  smoke.lifetime = 1;
  smoke.speed = 0.9F;
  smoke.scatter = 0.7F;
  smoke.drag = 1.6F;
  smoke.startSize = 0.5F;
  smoke.endSize = 2.1F;
  smoke.startColor = {0.95F, 0.95F, 0.95F, 0.42F};
  smoke.endColor = {0.9F, 0.9F, 0.9F, 0};
  return smoke;
}

}  // namespace

void TyreEffects::OnCreate() {
  car = object->Get<CarController>();
  for (size_t i = 0; i < trails.size(); ++i) trails[i].smoke = AddSmoke(*car->Wheels()[i]);
  // The marks hang on an object of their own so that they stay on the road when the car drives
  // off; OnDestroy therefore has to remove it.
  marksObject = NewObject("TyreMarks");
  AddMesh(*marksObject, marks,
          MakeMaterial({.blend = Blend::Transparent, .unlit = true, .doubleSided = true, .overlay = 4}));
}

void TyreEffects::OnDestroy() { Destroy(marksObject); }

void TyreEffects::OnFrame() {
  for (size_t i = 0; i < trails.size(); ++i) {
    const Wheel& wheel = *car->Wheels()[i];
    trails[i].smoke->rate = kSmokeRate * wheel.Skid();
    trails[i].smoke->carriedVelocity = car->Body()->velocity * 0.45F;
    Extend(trails[i], wheel);
  }
}

void TyreEffects::Extend(Trail& trail, const Wheel& wheel) {
  // Raised a centimetre above the contact so that the mark does not flicker against the road.
  const Vec3 here = Horizontal(wheel.object->Position()) + kUp * (wheel.contactPoint.y + 0.01F);
  const float darkness = 0.6F * wheel.Skid();
  // Adding the last darkness lets one more quad fade to nothing after a skid ends. The length
  // limit keeps a car that is moved elsewhere from drawing a streak across the map.
  if (!wheel.isGrounded || darkness + trail.darkness <= 0 || !trail.end || Distance(*trail.end, here) > kLongestMark) {
    // The new start has zero width and darkness, so the next mark fades in from a point.
    trail = {trail.smoke, here};
    return;
  }
  if (Distance(*trail.end, here) < kMarkLength) return;

  const Vec3 side = Normalized(Cross(kUp, here - *trail.end)) * wheel.width / 2.F;
  // Quad number times four vertices: mark 699 starts at 2796, and mark 700 wraps to 0 and
  // overwrites the oldest.
  const auto first = uint32_t(nextMark++ % kMostMarks * 4);
  // True just while the ring is still growing; a reused quad keeps its indices.
  if (first == marks->vertices.size()) {
    marks->vertices.resize(first + 4);
    marks->indices.insert(marks->indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  const auto corner = [this](Vec3 point, float alpha) {
    return Vertex{marksObject->ToLocal(point), kUp, {}, PackColor({0.03F, 0.03F, 0.03F, alpha})};
  };
  marks->vertices[first] = corner(here - side, darkness);
  marks->vertices[first + 1] = corner(here + side, darkness);
  // The near edge repeats the previous quad's far edge, so successive marks join without a gap.
  marks->vertices[first + 2] = corner(*trail.end + trail.side, trail.darkness);
  marks->vertices[first + 3] = corner(*trail.end - trail.side, trail.darkness);
  marks->Update();
  trail = {trail.smoke, here, side, darkness};
}

}  // namespace Tovra
