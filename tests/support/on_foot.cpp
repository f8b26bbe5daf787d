/*
 * Steers by polling: in each frame the walker's offset from the target is compared with the
 * camera's flattened axes and turned into held or released keys.
 */
#include "support/on_foot.h"

namespace Tovra {

bool WalkTo(Player& player, VehicleIntegration::TovraVehicleCharacterManager& manager, Vec3 target, float near,
            float seconds) {
  const bool arrived = player.WaitUntil(
      [&] {
        const Object* walker = manager.WalkingCharacter();
        const Object* camera = FindObject("OnFootCamera");
        Vec3 to = target - walker->Position();
        to.y = 0;
        if (Length(to) < near) return true;
        const Vec3 forward = camera->Forward(), right = camera->Right();
        const float ahead = Dot(Normalized(to), Normalized(Vec3(forward.x, 0, forward.z))),
                    aside = Dot(Normalized(to), Normalized(Vec3(right.x, 0, right.z)));
        // 0.38 is about the sine of 22 degrees. A target 45 degrees to the right scores 0.71 on
        // both axes and holds W and D; one 10 degrees off holds W alone.
        player.SetKey(Key::W, ahead > 0.38F);
        player.SetKey(Key::S, ahead < -0.38F);
        player.SetKey(Key::D, aside > 0.38F);
        player.SetKey(Key::A, aside < -0.38F);
        return false;
      },
      seconds);
  for (Key key : {Key::W, Key::A, Key::S, Key::D}) player.SetKey(key, false);
  return arrived;
}

}  // namespace Tovra
