/*
 * Renders a car off screen through a staged camera and checks the pixels: clear corners, a solid
 * red body and a smoothed outline. The picture is then saved as a PNG to see that a file of real
 * size comes out.
 */
#include "platform/render/renderer.h"

#include "content/cars/car_templates.h"
#include "content/common/daylight.h"
#include "platform/render/camera.h"
#include "support/graphics_libraries.h"
#include "support/player.h"

namespace Tovra {
namespace {

// What the car pictures are made with: a camera's view on a see-through background, with soft edges.
TEST(DrawPicture, ACarOnASeeThroughBackground) {
  Player player({.draws = true});
  player.Stage([] {
    AddDaylight();
    Object& view = NewObject("PictureCamera", {3.6F, 1.6F, 4.2F});
    view.LookAt({0, 0.6F, 0});
    Camera& camera = view.Add<Camera>();
    camera.fieldOfView = 35;
    camera.background = kClear;
    Object& car = Instantiate(PlayerCarTemplates()[0], kZero, kNoRotation);
    // The scene has no ground, so a body left to gravity would drop out of view during the frames
    // below.
    car.Get<RigidBody>()->isKinematic = true;
  });
  player.Frames(3);
  KeepGraphicsLibrariesLoaded();
  ASSERT_TRUE(Renderer::Current());
  const Camera* camera = FindObject("PictureCamera")->Get<Camera>();
  const Picture picture = Renderer::Current()->DrawPicture(*camera, 320, 240, 8);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width, 320);
  ASSERT_EQ(picture->height, 240);
  // The corners lie outside the car, so full transparency there shows that the clear background
  // was kept.
  for (const glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(319, 0), glm::ivec2(0, 239), glm::ivec2(319, 239)}) {
    EXPECT_EQ(picture->At(corner.x, corner.y).a, 0) << corner.x << ", " << corner.y;
  }
  // The car fills the middle, solid and lit: red paint, not black.
  const Color middle = picture->At(160, 130);
  EXPECT_FLOAT_EQ(middle.a, 1);
  int red = 0, edges = 0;
  for (int x = 0; x < 320; ++x) {
    for (int y = 0; y < 240; ++y) {
      const Color pixel = picture->At(x, y);
      // Counts solid pixels whose red clearly exceeds green, which leaves out grey, black and
      // white parts.
      red += pixel.a > 0.99F && pixel.r > 0.35F && pixel.r > 1.6F * pixel.g;
      // Partly transparent pixels occur where the outline is blended with the background; a hard
      // edge would give hardly any.
      edges += pixel.a > 0.02F && pixel.a < 0.98F;
    }
  }
  // A twentieth of the picture, 3840 of 76800 pixels.
  EXPECT_GT(red, 320 * 240 / 20);
  EXPECT_GT(edges, 50) << "the outline is not smoothed";

  const std::string path = player.folder / "picture.png";
  ASSERT_TRUE(SavePng(*picture, path));
  EXPECT_GT(Files::Size(path), 1000);
}

}  // namespace
}  // namespace Tovra
