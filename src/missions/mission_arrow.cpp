/*
 * Keeps the guiding arrow above a car and turned towards its target, and gives the zone missions
 * their car test, arrow placement and timed hiding of a label.
 */
#include "missions/mission_arrow.h"

#include "platform/scene/scene.h"

namespace Tovra {

void MissionArrow::OnAfterFrame() {
  // Once the followed car is gone the arrow removes its own object.
  if (!followTarget) return Destroy(object);
  object->SetPosition(followTarget->Position() + offset);
  if (!lookTarget) return;
  Vec3 flat = lookTarget->Position() - object->Position();
  // Dropping the height keeps the arrow level. Within about 3 cm of the target (0.001 is a squared
  // length) there is no usable direction, so the old heading stays.
  flat.y = 0;
  if (flat.x * flat.x + flat.z * flat.z < 0.001F) return;
  // A 0.02 s frame makes 0.2 of the remaining turn; the clamp keeps a 0.2 s frame at 1 instead of
  // overshooting with 2.
  const float blend = Clamp01(rotateSpeed * Time::Delta());
  object->SetRotation(Lerp(object->Rotation(), LookRotation(flat, kUp), blend));
}

namespace ZoneMissions {

CarController* PlayerCarOf(const Collider& collider) {
  CarController* car = collider.object->GetInParents<CarController>();
  return car && car == Vehicles::ActivePlayer() ? car : nullptr;
}

bool IsAnyCar(const Collider& collider) { return collider.object->GetInParents<CarController>(); }

MissionArrow* PlaceArrow(const Template& arrow, Object* target, const std::string& owner,
                         const std::string& noTargetWarning, const std::string& noCarWarning) {
  if (!arrow) {
    Log::Warning(owner + ": arrowTemplate تنظیم نشده، فلش ساخته نمی\u200cشود.");
    return nullptr;
  }
  if (!target) {
    Log::Warning(noTargetWarning);
    return nullptr;
  }
  CarController* car = Vehicles::FindPlayerCar();
  if (!car) {
    Log::Warning(noCarWarning);
    return nullptr;
  }
  Object& placed = Instantiate(arrow, car->object->Position() + Vec3{0, 3, 0}, kNoRotation);
  MissionArrow* pointer = placed.Get<MissionArrow>();
  // The template may come without the component, so it is added here.
  if (!pointer) pointer = &placed.Add<MissionArrow>();
  pointer->followTarget = car->object;
  pointer->lookTarget = target;
  return pointer;
}

Routine HideResultAfterDelay(Ref<Label> text, float seconds) {
  co_await Seconds(seconds);
  SetActive(text.Get(), false);
}

}  // namespace ZoneMissions

}  // namespace Tovra
