#include "content/common/daylight.h"

#include "platform/scene/scene.h"

namespace Tovra {

Daylight AddDaylight() {
  Object& object = NewObject("Daylight", kZero, Euler(42, 52, 0));
  auto& sun = object.Add<Light>();
  sun.kind = Light::Kind::Sun;
  sun.color = {1, 0.9F, 0.74F};
  sun.shadows = ShadowMode::Soft;
  auto& volume = object.Add<PostVolume>();
  *volume.profile = PostProfile::WithEveryEffect();
  return {sun, object.Add<Atmosphere>(), object.Add<ReflectionProbe>(), volume};
}

}  // namespace Tovra
