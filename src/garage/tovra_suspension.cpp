/*
 * Turns stored slider values of 0..1 into wheel collider heights and camber angles, both on the
 * car itself and from two garage panels. The component on the car records the wheel positions at
 * creation, then waits for physics to settle before it lifts each wheel from that record. The
 * height panel takes its base positions from that component where it can, so that a lift already
 * applied is not measured as stock. Both panels fill their sliders silently from the preferences,
 * apply them, and only then listen for changes. Heights are computed as base plus lift rather than
 * added to the current position, so applying twice gives the same result.
 */
#include "garage/tovra_suspension.h"

#include "garage/car_identity.h"
#include "garage/garage_car_broker.h"
#include "garage/tovra_car_upgrade_data.h"
#include "platform/core/per_game.h"
#include "platform/storage/prefs.h"

namespace Tovra {
namespace {

constexpr float kSettlingTime = 0.3F;

Wheel* WheelOf(const CarController& car, int wheel) { return car.Wheels()[size_t(wheel)]; }

// The other wheel of the same axle.
int PartnerOf(int wheel) { return wheel ^ 1; }

template <class Panel>
void Follow(Panel* panel) {
  GarageCarBroker::Follow(panel, &Panel::SetActiveCar);
}

}  // namespace

namespace Suspension {

std::string CarIdOf(const CarController& car) {
  const auto* data = car.object->Get<TovraCarUpgradeData>();
  return data && !data->carId.empty() ? data->carId : Cars::CleanName(car.object->name);
}

std::string HeightKey(const std::string& id, int wheel) { return id + "_Susp_" + kWheels[wheel]; }
std::string CamberKey(const std::string& id, int wheel) { return id + "_Camber_" + kWheels[wheel]; }
float StoredValue(const std::string& key) { return Clamp(Prefs::GetFloat(key, 0.5F), 0, 1); }
// Maps 0..1 onto -0.2..0.2 m: 0.75 gives 0.1, and 0.5 gives 0.
float HeightOffset(float value) { return (value - 0.5F) * 2 * kMaxOffset; }
// With center.y at 0.05 the cap is 0.15, so a full slider lifts 0.15 m rather than 0.2, while a
// value of 0.75 still gives its whole 0.1.
float Lift(const Wheel& wheel, float value) { return std::min(HeightOffset(value), kMaxOffset - wheel.center.y); }
// Maps 0..1 onto -10..10 degrees: 0.75 gives 5. The clamp keeps an out-of-range value within those
// limits.
float CamberOf(float value) { return Clamp(value, 0, 1) * 2 * kMaxCamber - kMaxCamber; }

}  // namespace Suspension

// The order of the array must match kWheels, since the same index picks the slider and the
// preference key. No range check is made, so wheel must be 0 to 3.
Slider* WheelSliders::Of(int wheel) const {
  const Ref<Slider> sliders[] = {frontLeftSlider, frontRightSlider, rearLeftSlider, rearRightSlider};
  return sliders[wheel];
}

int WheelSliders::MatchPartner(int wheel) const {
  const int partner = PartnerOf(wheel);
  const Toggle* lock = LockOf(wheel);
  if (!lock || !lock->IsOn() || !Of(partner)) return -1;
  // Setting the partner fires its own listener, which comes back here for the other wheel. By then
  // the values are equal, and this test ends the exchange.
  if (Of(partner)->Value() != Of(wheel)->Value()) Of(partner)->SetValue(Of(wheel)->Value());
  return partner;
}

// ----- the applier on the car

void TovraSuspensionApplier::OnCreate() {
  CarController* found = car ? car.Get() : object->GetInParents<CarController>();
  if (!found) return;
  for (int wheel = 0; wheel < 4; ++wheel) {
    if (Wheel* collider = WheelOf(*found, wheel)) stock[wheel] = collider->object->LocalPosition();
  }
  stock.valid = true;
}

void TovraSuspensionApplier::OnEnable() {
  // Clearing the flag lets a component that is switched off and on again place its wheels anew,
  // still from the same stock positions.
  applied = false;
  Start(ApplyAfterSettling());
}

Routine TovraSuspensionApplier::ApplyAfterSettling() {
  co_await Seconds(kSettlingTime);
  co_await NextPhysicsStep();
  co_await NextPhysicsStep();
  TryApply();
}

// Looks for the car in three places: the assigned reference, the parents, then the player's car.
// With none found it leaves applied false and changes nothing.
void TovraSuspensionApplier::TryApply() {
  if (applied) return;
  if (!car) car = object->GetInParents<CarController>();
  if (!car) car = Vehicles::FindPlayerCar();
  if (!car) return;
  if (carId.empty()) carId = Cars::CleanName(car->object->name);
  if (!stock.valid) {
    // A car found only now: its wheels have not been moved by this component, and the panel keeps its own copy.
    for (int wheel = 0; wheel < 4; ++wheel) {
      if (Wheel* collider = WheelOf(*car, wheel)) stock[wheel] = collider->object->LocalPosition();
    }
    stock.valid = true;
  }
  flBase = stock.fl;
  frBase = stock.fr;
  rlBase = stock.rl;
  rrBase = stock.rr;
  for (int wheel = 0; wheel < 4; ++wheel) {
    Wheel* collider = WheelOf(*car, wheel);
    if (!collider) continue;
    // Lift reads the collider's current center.y, so a later change to it makes this placement
    // stale; Refit repeats the step for that one wheel.
    const float value = Suspension::StoredValue(Suspension::HeightKey(carId, wheel));
    collider->object->SetLocalPosition(stock[wheel] + kUp * Suspension::Lift(*collider, value));
  }
  for (int wheel = 0; wheel < 4; ++wheel) {
    if (Wheel* collider = WheelOf(*car, wheel))
      collider->camber = Suspension::CamberOf(Suspension::StoredValue(Suspension::CamberKey(carId, wheel)));
  }
  applied = true;
}

// Finds the wheel's index by comparing addresses, because the index selects both the stock
// position and the key. A wheel that belongs to another car matches nothing and is left alone.
void TovraSuspensionApplier::Refit(const Wheel& wheel) {
  CarController* found = car ? car.Get() : object->GetInParents<CarController>();
  if (!found || !stock.valid) return;
  const std::string id = carId.empty() ? Cars::CleanName(found->object->name) : carId;
  for (int index = 0; index < 4; ++index) {
    Wheel* collider = WheelOf(*found, index);
    if (collider != &wheel) continue;
    const float value = Suspension::StoredValue(Suspension::HeightKey(id, index));
    collider->object->SetLocalPosition(stock[index] + kUp * Suspension::Lift(*collider, value));
  }
}

// ----- the ride-height panel

std::map<std::string, WheelBases>& TovraSuspensionUI::baseCache() {
  return PerGame<std::map<std::string, WheelBases>>();
}

void TovraSuspensionUI::OnEnable() { Follow(this); }
void TovraSuspensionUI::OnDisable() { GarageCarBroker::OnCarReady.Remove(this); }

void TovraSuspensionUI::SetActiveCar(CarController& newCar) {
  car = newCar;
  // Forgets the car found by polling, so that OnFrame can bind it again should this one go away.
  lastCar = nullptr;
  OnCarChanged();
}

void TovraSuspensionUI::OnFrame() {
  if (car) return;
  CarController* found = Vehicles::FindPlayerCar();
  // Polling runs only while no car is bound; the comparison keeps the same car from being set up
  // again each frame.
  if (!found || found == lastCar.Get()) return;
  lastCar = car = found;
  OnCarChanged();
}

// Picks the base positions in order of preference: four transforms set on the panel, the cache for
// this car id, the applier's stock record, and last the wheels where they stand. The transforms
// count only when all four are set, and they bypass the cache.
WheelBases TovraSuspensionUI::Bases() {
  const Ref<Object> given[] = {flBaseTransform, frBaseTransform, rlBaseTransform, rrBaseTransform};
  if (given[0] && given[1] && given[2] && given[3]) {
    WheelBases bases{given[0]->LocalPosition(), given[1]->LocalPosition(), given[2]->LocalPosition(),
                     given[3]->LocalPosition(), true};
    return bases;
  }
  // Indexing creates an entry with valid false for a new id, and the reference lets the code below
  // fill it in place.
  WheelBases& cached = baseCache()[carId];
  if (cached.valid) return cached;
  const auto* applier = car->object->Get<TovraSuspensionApplier>();
  if (applier && applier->StockPositions().valid) {
    cached = applier->StockPositions();
  } else {
    for (int wheel = 0; wheel < 4; ++wheel) {
      const Wheel* collider = WheelOf(*car, wheel);
      cached[wheel] = collider ? collider->object->LocalPosition() : Vec3(0);
    }
    cached.valid = true;
  }
  return cached;
}

// The order matters: carId selects the keys and the cached bases, and the bases must be bound
// before heights are applied.
void TovraSuspensionUI::OnCarChanged() {
  if (!car) return;
  carId = Suspension::CarIdOf(*car);
  bound = Bases();
  for (int wheel = 0; wheel < 4; ++wheel) {
    if (Slider* slider = Of(wheel)) {
      // Old listeners go first, or binding a second car would leave two per slider. The silent set
      // then shows the stored value without writing it back.
      slider->onValueChanged.RemoveListeners();
      slider->Range(0, 1);
      slider->SetValueSilently(Suspension::StoredValue(Suspension::HeightKey(carId, wheel)));
    }
  }
  ApplyHeights();
  for (int wheel = 0; wheel < 4; ++wheel) {
    if (Slider* slider = Of(wheel)) slider->onValueChanged.Add(this, [this, wheel](float) { OnSlider(wheel); });
  }
  Start(ApplyAgainAfterSettling());
}

Routine TovraSuspensionUI::ApplyAgainAfterSettling() {
  // Places the wheels once more after the next frame and two physics steps, in case something
  // moved them in the meantime.
  co_await NextFrame();
  co_await NextPhysicsStep();
  co_await NextPhysicsStep();
  ApplyHeights();
}

void TovraSuspensionUI::ApplyHeights() {
  if (!car || !bound.valid) return;
  for (int wheel = 0; wheel < 4; ++wheel) {
    Wheel* collider = WheelOf(*car, wheel);
    const Slider* slider = Of(wheel);
    if (collider && slider)
      collider->object->SetLocalPosition(bound[wheel] + kUp * Suspension::Lift(*collider, slider->Value()));
  }
}

void TovraSuspensionUI::OnSlider(int wheel) {
  const int partner = MatchPartner(wheel);
  ApplyHeights();
  // MatchPartner gives -1 on an unlocked axle, so then just the moved wheel is saved; on a locked
  // one both keys receive the same value.
  for (const int moved : {wheel, partner}) {
    if (moved >= 0) Prefs::SetFloat(Suspension::HeightKey(carId, moved), Of(moved)->Value());
  }
}

// ----- the camber panel

void TovraCamperAngleUI::OnEnable() { Follow(this); }
void TovraCamperAngleUI::OnDisable() { GarageCarBroker::OnCarReady.Remove(this); }

void TovraCamperAngleUI::SetActiveCar(CarController& newCar) {
  car = newCar;
  OnCarChanged();
}

void TovraCamperAngleUI::OnCarChanged() {
  if (!car) return;
  carId = Suspension::CarIdOf(*car);
  for (int wheel = 0; wheel < 4; ++wheel) {
    Slider* slider = Of(wheel);
    if (!slider) continue;
    slider->onValueChanged.RemoveListeners();
    slider->Range(0, 1);
    // The stored camber, as the height panel shows the stored height: a car just placed still has its template's
    // camber for a moment, and sliders showing that would put it on every wheel at the next move.
    slider->SetValueSilently(Suspension::StoredValue(Suspension::CamberKey(carId, wheel)));
  }
  ApplyCambers();
  for (int wheel = 0; wheel < 4; ++wheel) {
    if (Slider* slider = Of(wheel)) slider->onValueChanged.Add(this, [this, wheel](float) { OnSlider(wheel); });
  }
}

void TovraCamperAngleUI::ApplyCambers() {
  if (!car) return;
  for (int wheel = 0; wheel < 4; ++wheel) {
    Wheel* collider = WheelOf(*car, wheel);
    const Slider* slider = Of(wheel);
    // Camber is assigned outright, so unlike height it needs no record of a stock value.
    if (collider && slider) collider->camber = Suspension::CamberOf(slider->Value());
  }
}

void TovraCamperAngleUI::OnSlider(int wheel) {
  const int partner = MatchPartner(wheel);
  ApplyCambers();
  for (const int moved : {wheel, partner}) {
    if (moved >= 0) Prefs::SetFloat(Suspension::CamberKey(carId, moved), Of(moved)->Value());
  }
}

}  // namespace Tovra
