/*
 * Switches on one post effect at a time and compares a screenshot with the plain picture of the
 * same still scene. StageFloor supplies what the effects need: a coloured floor, bright squares
 * and a fixed camera. The tests edit the live profile through a reference, and each effect is
 * reset before the next so that a difference has one cause.
 */
#include "platform/render/post_volume.h"

#include "content/common/daylight.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "support/graphics_libraries.h"
#include "support/player.h"

namespace Tovra {
namespace {

// A camera looking down at an orange floor with small glowing squares in the middle and near the right edge.
void StageFloor(Player& player) {
  player.Stage([] {
    AddDaylight();
    Object& floor = NewObject("Floor");
    AddMesh(floor, MeshBuilder().Paint(Color::Hex(0xC86A30)).Floor(kZero, {60, 60}).Finish(), MakeMaterial());
    // An emission of 6 lies far above the bloom threshold of 1 used below, so the squares are a
    // sure source of glow.
    const SharedMaterial glowing = MakeMaterial({.color = kBlack, .emission = Color{6, 6, 6}, .unlit = true});
    for (const float x : {0.F, 6.5F}) {
      AddMesh(NewObject("Glow", {x, 0.05F, 0}), MeshBuilder().Floor(kZero, {0.6F, 0.6F}).Finish(), glowing);
    }
    Object& view = NewObject("Camera", {0, 8, 0}, Euler(90, 0, 0));
    view.Add<Camera>().fieldOfView = 60;
  });
  player.Frames(2);
  KeepGraphicsLibrariesLoaded();
}

float Brightness(Color color) { return color.r + color.g + color.b; }

TEST(PostVolume, EachEffectChangesThePicture) {
  Player player({.draws = true});
  StageFloor(player);
  PostProfile& profile = *Find<PostVolume>()->profile;
  profile = {};  // nothing but the plain picture
  const Picture plain = player.Screenshot();
  const int w = plain->width, h = plain->height;
  // The sample right of the middle shows bare floor between the two squares, so its colour comes
  // from the orange paint.
  const Color middle = plain->At(w / 2 + w / 8, h / 2), corner = plain->At(4, 4);
  // A point just beside the middle square, where extra light can arrive by spreading.
  const Color nearGlow = plain->At(w / 2 + w / 40, h / 2);

  profile.colorAdjust = ColorAdjustment{.saturation = -100};
  const Color grey = player.Screenshot()->At(w / 2 + w / 8, h / 2);
  EXPECT_NEAR(grey.r, grey.b, 0.02F);
  EXPECT_GT(middle.r - middle.b, 0.2F);

  // Assigning a whole new adjustment also drops the saturation set above.
  profile.colorAdjust = ColorAdjustment{.postExposure = 1};
  EXPECT_GT(Brightness(player.Screenshot()->At(w / 2 + w / 8, h / 2)), Brightness(middle) * 1.3F);
  profile.colorAdjust.reset();

  profile.vignette = Vignette{.intensity = 0.5F, .smoothness = 0.4F};
  const Picture vignetted = player.Screenshot();
  const float cornerKept = Brightness(vignetted->At(4, 4)) / Brightness(corner);
  // Compares what the corner keeps with what the middle keeps, so an even darkening does not pass.
  // If the middle keeps all its light, the corner must fall below 0.8 of its own.
  EXPECT_LT(cornerKept, 0.8F * Brightness(vignetted->At(w / 2 + w / 8, h / 2)) / Brightness(middle));
  profile.vignette.reset();

  profile.bloom = Bloom{.intensity = 1, .threshold = 1};
  EXPECT_GT(Brightness(player.Screenshot()->At(w / 2 + w / 40, h / 2)), Brightness(nearGlow) + 0.1F)
      << "the glow does not spread";
  profile.bloom.reset();

  // Aberration and motion blur smear the glow near the edge outward.
  const auto smeared = [&] {
    const Picture smear = player.Screenshot();
    float change = 0;
    // Adds up the change in brightness along the middle row, which crosses both squares.
    for (int x = 0; x < w; ++x) change += std::abs(Brightness(smear->At(x, h / 2)) - Brightness(plain->At(x, h / 2)));
    return change;
  };
  // With no effect on, two pictures must nearly agree. This sets the noise level under 0.5, so the
  // values above 2 below come from the effects.
  EXPECT_LT(smeared(), 0.5F);
  profile.chromatic = ChromaticAberration{.intensity = 1};
  EXPECT_GT(smeared(), 2);
  profile.chromatic.reset();
  profile.motionBlur = MotionBlur{.intensity = 1};
  EXPECT_GT(smeared(), 2);
}

}  // namespace
}  // namespace Tovra
