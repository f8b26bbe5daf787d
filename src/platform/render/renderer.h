// Draws the scene and then the interface.
#pragma once

#include <memory>

#include "platform/paint/picture.h"

namespace Tovra {

class Camera;

struct FrameStatistics {
  int triangles = 0;
  int shadowTriangles = 0;
  int drawCalls = 0;
  float preparingMs = 0;  // of shaders for later frames
};

class Renderer {
 public:
  // Needs the window's context.
  Renderer();
  ~Renderer();

  // Null when the game runs without a display.
  static Renderer* Current();

  void DrawFrame();
  // Prepares the shaders and pictures of the scene that has just been built, so that play does not stutter: a few
  // after each frame, so that the scene shows at once.
  void StartWarmUp();
  void ContinueWarmUp();
  // What DrawFrame drew.
  Picture ReadScreen() const;
  // One camera's view, without post-processing or the interface.
  Picture DrawPicture(const Camera& camera, int width, int height, int samples);
  // Frees the device's copies of meshes and pictures; those still in use are sent again.
  void ReleaseCaches();
  const FrameStatistics& Statistics() const;

 private:
  struct Passes;
  std::unique_ptr<Passes> passes;
  enum class WarmUpStep { Done, Effects, Surfaces } warmUpStep = WarmUpStep::Done;
  float preparingMs = 0;
};

}  // namespace Tovra
