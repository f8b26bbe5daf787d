/*
 * Picks the scene's camera, builds its matrix and tests points against such a matrix.
 */
#include "platform/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include <cmath>

#include "platform/scene/scene.h"

namespace Tovra {

Camera* Camera::Main() {
  for (Camera* camera : FindAll<Camera>()) {
    if (camera->IsActive()) return camera;
  }
  return nullptr;
}

bool InPicture(const Mat4& viewProjection, Vec3 point, float reach) {
  const Vec4 clip = viewProjection * Vec4(point, 1);
  // Compares before the divide: at w 10 and reach 1.2, x may span -12 to 12.
  const float edge = clip.w * reach;
  return clip.w > 0 && std::abs(clip.x) <= edge && std::abs(clip.y) <= edge && clip.z <= clip.w;
}

Mat4 Camera::ViewProjection(float aspect) const {
  // Applied after the projection, the shift scales with w and so is equal at every depth.
  return Pose(Vec3(lensShift, 0)) * glm::perspectiveLH_NO(Radians(fieldOfView), aspect, nearClip, farClip) *
         glm::inverse(Pose(object->Position(), object->Rotation()));
}

}  // namespace Tovra
