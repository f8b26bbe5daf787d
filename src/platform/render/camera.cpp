#include "platform/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "platform/scene/scene.h"

namespace Tovra {

Camera* Camera::Main() {
  for (Camera* camera : FindAll<Camera>()) {
    if (camera->IsActive()) return camera;
  }
  return nullptr;
}

Mat4 Camera::ViewProjection(float aspect) const {
  return Pose(Vec3(lensShift, 0)) * glm::perspectiveLH_NO(Radians(fieldOfView), aspect, nearClip, farClip) *
         glm::inverse(Pose(object->Position(), object->Rotation()));
}

}  // namespace Tovra
