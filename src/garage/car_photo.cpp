/*
 * Sets up a motionless copy of a car, renders it over a clear background and makes file names for
 * the result. A caller poses the car first, then takes the picture, and removes the car itself.
 */
#include "garage/car_photo.h"

#include "platform/physics/rigid_body.h"
#include "platform/render/renderer.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/car_sound.h"

namespace Tovra {

Object& CarPhoto::Pose(const Template& source, const Object& spot) {
  Object& car = Instantiate(source, spot.Position(), spot.Rotation());
  car.name = source.name;
  if (RigidBody* body = car.Get<RigidBody>()) {
    body->isKinematic = true;
    body->velocity = body->angularVelocity = kZero;
  }
  if (CarController* controller = car.Get<CarController>()) controller->SetEnabled(false);
  for (Wheel* wheel : car.GetAllInChildren<Wheel>(Search::All)) wheel->SetEnabled(false);
  for (CarSound* sound : car.GetAllInChildren<CarSound>(Search::All)) sound->SetEnabled(false);
  return car;
}

Picture CarPhoto::Take(Camera& camera, int width, int height, int samples) {
  Renderer* renderer = Renderer::Current();
  if (!renderer) return nullptr;
  // The camera is borrowed: its own background, which may be unset, is put back after the drawing.
  const std::optional<Color> background = camera.background;
  camera.background = kClear;
  Picture picture = renderer->DrawPicture(camera, width, height, samples);
  camera.background = background;
  return picture;
}

std::string CarPhoto::SafeFileName(std::string_view name) {
  std::string safe(name);
  for (char& c : safe) {
    // The cast keeps the bytes of non-Latin letters, which a signed char would make negative and
    // so less than 0x20. For example, "a/b:c" becomes "a_b_c".
    if (static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
      c = '_';
  }
  return safe;
}

}  // namespace Tovra
