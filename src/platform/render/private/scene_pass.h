// Draws the 3D scene: the sun's shadow, solid surfaces, the sky, the light in the air, the cars and then whatever
// is see-through.
#pragma once

#include <chrono>

#include "platform/render/camera.h"
#include "platform/render/lighting.h"
#include "platform/render/private/gpu.h"
#include "platform/render/renderer.h"

namespace Tovra {

class ScenePass {
 public:
  explicit ScenePass(Gpu& gpu) : gpu(gpu) {}

  // Colours are stored divided by `headroom`, which leaves room for what is brighter than white.
  void Draw(const Camera& camera, RenderTarget& target, glm::ivec2 size, int samples, float headroom);
  // Forgets the shaders still to prepare: a new scene has its own.
  void StartWarmUp() { warmUp = {}; }
  // Prepares shaders the scene may need until `deadline`, at least one of them; true once all are ready.
  bool WarmUp(RenderTarget& target, std::chrono::steady_clock::time_point deadline);

  FrameStatistics statistics;

 private:
  struct Item {
    Mesh mesh;
    const Material* material;
    Mat4 matrix;
    Vec3 center, halfSize;  // of its bounds in the world
    float distance = 0;
    unsigned features = 0;
    bool drawnOverGlow = false;
    std::vector<const Light*> lamps;
  };

  static Item Place(Mesh mesh, const Material& material, const Mat4& matrix);
  void ReadLighting();
  void Gather(const Camera& camera);
  void Add(Item item);
  void DrawShadows(const Camera& camera);
  void DrawItems(const std::vector<Item>& items);
  void DrawSky();
  Shader& UseSurfaceShader(unsigned features);
  void SetSurface(Shader& shader, const Item& item);
  void SetSkyValues(Shader& shader) const;
  unsigned FeaturesOf(const Item& item) const;

  struct WarmUpQueue {
    bool gathered = false;
    // Each with the material it points to, which may leave the scene before its turn.
    std::vector<std::pair<Item, SharedMaterial>> kinds;
  };

  void GatherKinds();

  Gpu& gpu;
  RenderTarget shadowMap{RenderTarget::Kind::Shadow};
  WarmUpQueue warmUp;
  std::vector<Item> solid, glows, cars, seeThrough, casters;  // in the order drawn, but the casters

  // The frame being drawn.
  Mat4 viewProjection{1}, shadowMatrix{1};
  Vec3 eye = kZero, toSun = kUp, sunColor = kZero, ambientAbove = kZero, ambientBelow = kZero;
  Vec4 skyline{0};
  Sky sky;
  std::vector<const Light*> lamps;
  ShadowMode shadows = ShadowMode::None;
  float shadowDistance = 0, shadowTexel = 0, brightness = 1;
};

}  // namespace Tovra
