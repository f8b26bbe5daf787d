/*
 * Draws a frame in stages: the scene into an off-screen picture, that picture through
 * post-processing, then the interface over the result. The passes share one Gpu, whose isSoftware
 * flag decides which pass smooths edges and whether the frame is waited for. Warm-up goes from
 * Effects to Surfaces to Done over calls made between frames, and its cost reaches the statistics
 * with the next frame drawn.
 */
#include "platform/render/renderer.h"

#include <chrono>

#include "platform/device/app.h"
#include "platform/render/private/interface_pass.h"
#include "platform/render/private/post_pass.h"
#include "platform/render/private/scene_pass.h"
#include "platform/render/quality.h"
#include "platform/ui/widget.h"

namespace Tovra {
namespace {

constexpr float kHeadroom = 1.5F;
constexpr std::chrono::milliseconds kWarmUpPerFrame{4};
Renderer* current = nullptr;

}  // namespace

// The passes hold a reference to gpu, so it comes first: members are built in this order and
// destroyed in reverse.
struct Renderer::Passes {
  Gpu gpu;
  RenderTarget picture{RenderTarget::Kind::ColorAndDepth};
  ScenePass scene{gpu};
  PostPass post{gpu};
  InterfacePass interface { gpu };
};

Renderer::Renderer() : passes(std::make_unique<Passes>()) { current = this; }
// This runs before the passes are destroyed, so Current() is already null while they go.
Renderer::~Renderer() { current = nullptr; }
Renderer* Renderer::Current() { return current; }

void Renderer::DrawFrame() {
  const glm::ivec2 screen = App::ScreenSize();
  if (const Camera* camera = Camera::Main()) {
    const RenderPipeline& pipeline = Quality().Pipeline();
    // A count of 1 smooths nothing and becomes 0. On a software rasteriser the scene gets 0 and
    // the count goes to the post pass instead.
    const int samples = pipeline.msaaSampleCount > 1 ? pipeline.msaaSampleCount : 0;
    const bool filters = passes->gpu.isSoftware;
    const float headroom = pipeline.supportsHDR ? kHeadroom : 1;
    // A scale of 0.1 is raised to 0.25, so an 800 by 600 screen gives a 200 by 150 picture;
    // neither side falls below 4.
    const glm::ivec2 size = glm::max(App::ScreenSize() * Clamp(pipeline.renderScale, 0.25F, 1), 4.F);
    passes->scene.Draw(*camera, passes->picture, size, filters ? 0 : samples, headroom);
    passes->scene.statistics.preparingMs = preparingMs;
    passes->post.Draw(passes->picture, PostPass::ActiveEffects(), screen, headroom, filters ? samples : 0);
    // Lets the picture be finished while the interface is prepared.
    if (passes->gpu.isSoftware) glFlush();
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  passes->interface.Draw(DrawList::Record(), screen, Ui::Scale());
  passes->gpu.Release(false);
  // A software rasteriser would otherwise queue frames, and show them late.
  if (passes->gpu.isSoftware) glFinish();
}

void Renderer::StartWarmUp() {
  warmUpStep = WarmUpStep::Effects;
  passes->scene.StartWarmUp();
}

void Renderer::ContinueWarmUp() {
  preparingMs = 0;
  // Without a main camera the step is kept, and warm-up goes on once there is one.
  if (warmUpStep == WarmUpStep::Done || !Camera::Main()) return;
  const auto began = std::chrono::steady_clock::now();
  const auto deadline = began + kWarmUpPerFrame;
  // Only the shaders are wanted: a pixel of each is drawn, which the frame then draws over.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  if (warmUpStep == WarmUpStep::Effects) {
    PostProfile crash = PostPass::ActiveEffects();
    // Switched on in a copy of the profile, so that the shader is ready even if the effect is off
    // now.
    crash.chromatic = {.intensity = 1};
    passes->post.Draw(passes->picture, crash, App::ScreenSize(), 1, 0);
    warmUpStep = WarmUpStep::Surfaces;
  }
  // Runs even when the effects have used up the time, and still prepares at least one shader, so
  // every call makes progress.
  if (passes->scene.WarmUp(passes->picture, deadline)) warmUpStep = WarmUpStep::Done;
  glDisable(GL_SCISSOR_TEST);
  preparingMs = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - began).count();
}

Picture Renderer::ReadScreen() const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return ReadPixels(App::ScreenSize());
}

Picture Renderer::DrawPicture(const Camera& camera, int width, int height, int samples) {
  RenderTarget target(RenderTarget::Kind::ColorAndDepth);
  // Headroom 1 stores colours undivided, as no post pass follows to scale them back.
  passes->scene.Draw(camera, target, {width, height}, samples, 1);
  return ReadPixels(target.Size());
}

void Renderer::ReleaseCaches() { passes->gpu.Release(true); }
const FrameStatistics& Renderer::Statistics() const { return passes->scene.statistics; }

}  // namespace Tovra
