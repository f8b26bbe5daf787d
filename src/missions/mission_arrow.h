// The floating arrow that rides above the player's car and turns towards where a delivery or a timed run ends,
// and what the zone missions share: which car counts, and a result line that hides itself.
#pragma once

#include "platform/physics/collider.h"
#include "platform/ui/label.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

class MissionArrow : public Component {
 public:
  Ref<Object> followTarget;
  Ref<Object> lookTarget;
  Vec3 offset{0, 3, 0};    // m above the followed car
  float rotateSpeed = 10;  // share of the turn made per second

  void Init(Object* follow, Object* target) {
    followTarget = follow;
    lookTarget = target;
  }

  void OnAfterFrame() override;
};

namespace ZoneMissions {

// The car controller of the player's car that this collider belongs to; null for every other car.
CarController* PlayerCarOf(const Collider& collider);
// True for a collider of any car.
bool IsAnyCar(const Collider& collider);

// A copy of the arrow 3 m above the player's car, following it and turning towards `target`; null, with a
// warning that names `owner`, when there is no template, target or car.
MissionArrow* PlaceArrow(const Template& arrow, Object* target, const std::string& owner,
                         const std::string& noTargetWarning, const std::string& noCarWarning);

// Hides the label after that much game time.
Routine HideResultAfterDelay(Ref<Label> text, float seconds);

}  // namespace ZoneMissions

}  // namespace Tovra
