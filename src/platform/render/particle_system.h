// Soft, camera-facing particles, thrown along the object's forward axis and left behind in the world.
#pragma once

#include "platform/core/random.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace Tovra {

class ParticleSystem : public Component {
 public:
  float rate = 0;  // a second, while playing
  int burst = 0;   // on each Play
  bool playOnEnable = true;
  int maxParticles = 150;
  float lifetime = 1;
  Vec3 volume = kZero;  // size of the box in which they appear
  float speed = 1;
  float scatter = 0;             // m/s in a random direction
  Vec3 carriedVelocity = kZero;  // added at birth
  Vec3 acceleration = kZero;
  float drag = 0;  // 1/s
  float startSize = 0.3F, endSize = 0.3F;
  float streak = 0;  // seconds of travel by which each is drawn out
  Color startColor = kWhite, endColor = kWhite.WithAlpha(0);
  bool glows = false;     // added to the picture, and bright at night too
  bool collides = false;  // ends at colliders, as far as the quality's ray budget goes
  Picture texture;        // a soft dot unless set

  // Also plays the systems below it.
  void Play();
  void Stop() { playing = false; }
  size_t Count() const { return particles.size(); }

  void OnEnable() override;
  void OnDisable() override { particles.clear(); }
  void OnAfterFrame() override;

  // For the renderer: the particles as quads that face `view`, and their surface.
  Mesh BuildMesh(Quat view);
  const Material& Surface(Color light);

 private:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
  };

  void Emit(int count);
  void Collide(float seconds);

  std::vector<Particle> particles;
  std::shared_ptr<MeshData> mesh = std::make_shared<MeshData>();
  Material material;
  RandomSource random{Random().Next()};
  float owed = 0;
  size_t nextRay = 0;
  bool playing = false;
};

}  // namespace Tovra
