/*
 * Merges the scene's effect volumes into one profile and draws the finished scene to the window
 * with it. ActiveEffects does the merging, and Draw takes the result, first building the bloom at
 * a quarter of the scene's size if it is wanted, then combining everything in one full-screen
 * draw. The two bloom targets belong to the pass and are reused from frame to frame.
 */
#include "platform/render/private/post_pass.h"

#include "platform/scene/scene.h"

namespace Tovra {
namespace {

template <class Effect>
void Override(std::optional<Effect>& merged, const std::optional<Effect>& effect) {
  // An effect is replaced whole, not value by value; an inactive one leaves the earlier volume's
  // in force.
  if (effect && effect->active) merged = effect;
}

}  // namespace

PostProfile PostPass::ActiveEffects() {
  PostProfile merged;
  for (const PostVolume* volume : FindAll<PostVolume>()) {
    if (!volume->IsEnabled() || !volume->profile) continue;
    Override(merged.colorAdjust, volume->profile->colorAdjust);
    Override(merged.vignette, volume->profile->vignette);
    Override(merged.chromatic, volume->profile->chromatic);
    Override(merged.motionBlur, volume->profile->motionBlur);
    Override(merged.bloom, volume->profile->bloom);
  }
  return merged;
}

void PostPass::DrawBloom(const RenderTarget& scene, const Bloom& bloom, float headroom) {
  // A scene of 1920 by 1080 is blurred at 480 by 270, a sixteenth of the pixels.
  const glm::ivec2 size = scene.Size() / 4;
  glow.Begin(size);
  scene.BindTexture(0);
  Shader& extract = gpu.UseShader("screen.vert", "bloom.frag", "EXTRACT");
  extract.Set("stride", 1.F / Vec2(scene.Size()));
  extract.Set("headroom", headroom);
  extract.Set("threshold", bloom.threshold);
  Gpu::DrawFullScreen();

  // This is fetched after the extraction has drawn, because UseShader also makes the shader
  // current and Set acts on the current one.
  Shader& blur = gpu.UseShader("screen.vert", "bloom.frag");
  const auto spread = [&](const RenderTarget& from, RenderTarget& to, Vec2 direction) {
    to.Begin(size);
    from.BindTexture(0);
    blur.Set("stride", direction * (0.7F + 1.6F * bloom.scatter) / Vec2(to.Size()));
    Gpu::DrawFullScreen();
  };
  // Blurring across and then down costs far less than a square blur. A texture cannot be read
  // while it is drawn to, so the second target holds the middle step and the result ends in glow.
  spread(glow, halfBlurred, {1, 0});
  spread(halfBlurred, glow, {0, 1});
}

void PostPass::Draw(const RenderTarget& scene, const PostProfile& effects, glm::ivec2 screen, float headroom,
                    int edgeSamples) {
  const bool blooms = effects.bloom && effects.bloom->intensity > 0;
  const Vec2 smear(effects.chromatic ? effects.chromatic->intensity : 0,
                   effects.motionBlur ? std::max(effects.motionBlur->intensity - 0.1F, 0.F) : 0);
  // This comes before the window is bound, since beginning the bloom targets changes both
  // framebuffer and viewport.
  if (blooms) DrawBloom(scene, *effects.bloom, headroom);

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  scene.BindTexture(0);
  if (blooms) glow.BindTexture(1);
  // One kind of sampling is chosen, and smearing takes precedence over edge smoothing. The sum
  // decides, so aberration of 0.006 with blur of 0.006 is enough.
  const std::string sampling = smear.x + smear.y > 0.01F ? "SMEAR"
                               : edgeSamples >= 4        ? "SMOOTH_EDGES"
                               : edgeSamples > 0         ? "QUICK_EDGES"
                                                         : "";
  Shader& shader = gpu.UseShader("screen.vert", "post.frag", sampling + (blooms ? " BLOOM" : ""));
  const ColorAdjustment adjustment = effects.colorAdjust.value_or(ColorAdjustment());
  shader.Set("glow", 1);
  shader.Set("texel", 1.F / Vec2(scene.Size()));
  shader.Set("headroom", headroom);
  shader.Set("smear", smear);
  shader.Set("bloom", blooms ? effects.bloom->intensity : 0.F);
  // One stop doubles the light: 1 gives 2 and -1 gives 0.5. Saturation runs likewise around 1,
  // with -100 giving 0.
  shader.Set("exposure", std::exp2(adjustment.postExposure));
  shader.Set("saturation", 1 + adjustment.saturation / 100);
  shader.Set("vignette", effects.vignette ? Vec2(effects.vignette->intensity, effects.vignette->smoothness) : Vec2(0));
  Gpu::DrawFullScreen();
}

}  // namespace Tovra
