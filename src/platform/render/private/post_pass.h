// Scales the 3D picture to the screen and applies the post-processing volumes on the way.
#pragma once

#include "platform/render/post_volume.h"
#include "platform/render/private/gpu.h"

namespace Tovra {

class PostPass {
 public:
  explicit PostPass(Gpu& gpu) : gpu(gpu) {}

  // The active effects of the scene's enabled volumes.
  static PostProfile ActiveEffects();
  // `edgeSamples` is the multisampling that smoothing the edges stands in for: 0 leaves them, 2 smooths them quickly
  // and 4 or more carefully.
  void Draw(const RenderTarget& scene, const PostProfile& effects, glm::ivec2 screen, float headroom, int edgeSamples);

 private:
  void DrawBloom(const RenderTarget& scene, const Bloom& bloom, float headroom);

  Gpu& gpu;
  RenderTarget glow{RenderTarget::Kind::Color};
  RenderTarget halfBlurred{RenderTarget::Kind::Color};
};

}  // namespace Tovra
