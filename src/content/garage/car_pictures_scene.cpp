/*
 * Sets up daylight, a spot for the car and a camera, and hands them with the car templates to the
 * screenshot tool.
 */
#include "content/garage/car_pictures_scene.h"

#include "content/cars/car_templates.h"
#include "content/common/daylight.h"
#include "garage/car_screenshot_generator_manual.h"

namespace Tovra {

void BuildCarPicturesScene() {
  AddDaylight();
  // The camera is placed relative to this spot, so the heading changes how light falls, not the
  // angle of view.
  Object& spot = NewObject("PictureSpot", kZero, Euler(0, 200, 0));
  // Square pictures: the whole of the longest car fits across.
  Object& lens = NewObject("PictureCamera", spot.ToWorld({-5.2F, 1.9F, 5.8F}));
  lens.LookAt(spot.ToWorld({0, 0.6F, 0}));
  auto& camera = lens.Add<Camera>();
  camera.fieldOfView = 44;
  auto& tool = NewObject("CarScreenshotGenerator").Add<CarScreenshotGeneratorManual>();
  tool.carTemplates = PlayerCarTemplates();
  tool.spawnPoint = spot;
  tool.renderCamera = camera;
}

}  // namespace Tovra
