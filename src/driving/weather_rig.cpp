/*
 * Rebuilds the pose from the camera's heading about kUp, so its pitch and roll drop out.
 */
#include "driving/weather_rig.h"

#include "platform/render/camera.h"

namespace Tovra {

void WeatherRig::Follow() {
  const Camera* camera = Camera::Main();
  if (!camera) return;
  const Object& eye = *camera->object;
  object->SetPose(eye.Position(), AngleAxis(Heading(eye.Forward()), kUp));
}

}  // namespace Tovra
