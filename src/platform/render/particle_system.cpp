/*
 * Advances a system's particles once a frame and turns them into a mesh on request. OnAfterFrame
 * moves and ages what exists, lets Collide mark some as finished, erases those and then emits what
 * the rate has earned. Positions are in world space, so an object that moves on does not drag its
 * particles along. BuildMesh and Surface refill one mesh and one material per system, so a result
 * holds only until the next call.
 */
#include "platform/render/particle_system.h"

#include "platform/paint/painter.h"
#include "platform/physics/physics.h"
#include "platform/render/quality.h"
#include "platform/scene/scene.h"

namespace Tovra {

void ParticleSystem::OnEnable() {
  playing = playOnEnable;
  if (playing) Emit(burst);
}

void ParticleSystem::Play() {
  for (ParticleSystem* system : object->GetAllInChildren<ParticleSystem>()) {
    system->playing = true;
    if (system->IsActive()) system->Emit(system->burst);
  }
}

void ParticleSystem::Emit(int count) {
  // Once maxParticles is reached the rest of the count is dropped, not saved for later.
  for (; count > 0 && std::ssize(particles) < maxParticles; --count) {
    const Vec3 place{random.Value() - 0.5F, random.Value() - 0.5F, random.Value() - 0.5F};
    particles.push_back({object->ToWorld(place * volume),
                         carriedVelocity + object->Forward() * speed + random.InsideUnitSphere() * scatter});
  }
}

void ParticleSystem::OnAfterFrame() {
  const float seconds = Time::Delta();
  for (Particle& particle : particles) {
    // The clamp lets a long frame cancel the old velocity but not reverse it: drag 3 over 0.5 s
    // gives 1.5, which is held at 1.
    particle.velocity += acceleration * seconds - particle.velocity * Clamp01(drag * seconds);
    particle.position += particle.velocity * seconds;
    particle.age += seconds;
  }
  if (collides) Collide(seconds);
  std::erase_if(particles, [this](const Particle& particle) { return particle.age >= lifetime; });
  // The fraction is carried between frames: a rate of 25 at 0.016 s earns 0.4, so the third frame
  // reaches 1.2, emits one and keeps 0.2.
  owed += playing ? rate * seconds : 0;
  Emit(int(owed));
  owed -= std::floor(owed);
}

void ParticleSystem::Collide(float seconds) {
  const size_t rays = std::min<size_t>(particles.size(), std::max(Quality().particleRaycastBudget, 0));
  for (size_t i = 0; i < rays; ++i) {
    // The cursor runs on across frames, so a small budget still reaches the particles in turn.
    // With no particles rays is 0, and the modulo is not evaluated.
    Particle& particle = particles[nextRay++ % particles.size()];
    if (Physics::Raycast(particle.position, particle.velocity, Length(particle.velocity) * seconds))
      particle.age = lifetime;
  }
}

Mesh ParticleSystem::BuildMesh(Quat view) {
  mesh->vertices.clear();
  mesh->indices.clear();
  const Vec3 forward = view * kForward;
  for (const Particle& particle : particles) {
    const float t = particle.age / lifetime, half = Lerp(startSize, endSize, t) / 2;
    Vec3 x = view * kRight * half, y = view * kUp * half;
    if (streak > 0) {
      x = Normalized(Cross(particle.velocity, forward)) * half;
      // This is half the quad's length: 10 m/s with a streak of 0.1 and a half size of 0.15 gives
      // 0.5 + 0.15.
      y = particle.velocity * streak / 2.F + Normalized(particle.velocity) * half;
    }
    // Drawn a little toward the viewer, so that the ground does not cut through a puff.
    const Vec3 center = particle.position - forward * half;
    const auto first = uint32_t(mesh->vertices.size());
    for (const Vec2 uv : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
      const Vec3 corner = center + x * (2 * uv.x - 1) - y * (2 * uv.y - 1);
      mesh->vertices.push_back({corner, -forward, uv, PackColor(Lerp(startColor, endColor, t))});
    }
    mesh->indices.insert(mesh->indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  mesh->Update();
  return mesh;
}

const Material& ParticleSystem::Surface(Color light) {
  static const Picture softDot = Painter(32, 32).Glow({16, 16}, 16, kWhite).Finish();
  material = {.color = glows ? kWhite : light,
              .texture = texture ? texture : softDot,
              .blend = glows ? Blend::Additive : Blend::Transparent,
              .unlit = true,
              .doubleSided = true};
  return material;
}

}  // namespace Tovra
