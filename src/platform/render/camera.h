// A view of the scene along its object's forward axis. The main camera is also where sound is heard.
#pragma once

#include <optional>

#include "platform/scene/object.h"

namespace Tovra {

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical
  float nearClip = 0.3F;
  float farClip = 1200;
  Vec2 lensShift{0};                // moves the picture; 1 is half the screen, right and up
  std::optional<Color> background;  // in place of the sky

  // The scene's first active camera.
  static Camera* Main();
  Mat4 ViewProjection(float aspect) const;
};

// Whether a point, taken through a camera's view and projection, lies in front of it, within its far clip, and no
// farther from the picture's middle than `reach` of the way to its edges (more than 1 reaches beyond them).
bool InPicture(const Mat4& viewProjection, Vec3 point, float reach = 1);

}  // namespace Tovra
