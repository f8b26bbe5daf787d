#include "content/common/daylight.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "support/graphics_libraries.h"
#include "support/player.h"

namespace Tovra {
namespace {

float Brightness(const Color& color) { return color.r + color.g + color.b; }

// A one-sided canopy under a high sun shades the ground below it, whether or not its object is mirrored: a mirror
// turns its faces' winding round, and the shadow pass must turn it back as the main pass does.
TEST(Shadows, AMirroredCasterShadesTheGroundAsItsTwinDoes) {
  for (const float mirror : {1.F, -1.F}) {
    Player player({.draws = true});
    player.Stage([mirror] {
      const Daylight daylight = AddDaylight();
      daylight.sun.object->SetRotation(LookRotation(Vec3(0.05F, -1, 0.05F)));
      AddMesh(NewObject("Ground"), MeshBuilder().Floor(kZero, {60, 60}).Finish(), MakeMaterial());
      Object& canopy = NewObject("Canopy", {0, 2, 0});
      canopy.SetLocalScale({mirror, 1, 1});
      AddMesh(canopy, MeshBuilder().Floor(kZero, {4, 4}).Finish(), MakeMaterial());
      Object& view = NewObject("View", {7, 2.5F, 0});
      view.LookAt({0, 0, 0});
      view.Add<Camera>().fieldOfView = 50;
    });
    player.Frames(3);
    KeepGraphicsLibrariesLoaded();
    ASSERT_TRUE(Renderer::Current());
    const Picture picture = Renderer::Current()->DrawPicture(*FindObject("View")->Get<Camera>(), 160, 120, 1);
    ASSERT_TRUE(picture);
    const float shaded = Brightness(picture->At(80, 60)), open = Brightness(picture->At(80, 112));
    EXPECT_LT(shaded, open * 0.8F) << "mirror " << mirror << ": the ground under the canopy is not in its shadow";
  }
}

}  // namespace
}  // namespace Tovra
