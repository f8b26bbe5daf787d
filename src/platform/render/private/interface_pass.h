// Draws the interface's shapes over the picture, at the screen's full resolution.
#pragma once

#include "platform/render/private/gpu.h"
#include "platform/ui/draw_list.h"

namespace Tovra {

class InterfacePass {
 public:
  explicit InterfacePass(Gpu& gpu);
  ~InterfacePass();

  void Draw(const std::vector<UiShape>& shapes, glm::ivec2 screen, float pixelsPerUnit);

 private:
  Gpu& gpu;
  GLuint vertexArray = 0;
  GLuint buffer = 0;
};

}  // namespace Tovra
