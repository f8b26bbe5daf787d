/*
 * Shows one car at a time on the garage's stand and sells it. The buttons and the market set
 * currentIndex and go through Place, which starts a routine that destroys the old car, waits for
 * the end of the frame, and creates and locks the new one. Browsing stores the shown car as
 * selected even when it is not owned, so ownership is checked separately wherever it matters.
 */
#include "garage/car_selector.h"

#include "garage/car_identity.h"
#include "garage/car_placement.h"
#include "garage/car_upgrade_system.h"
#include "platform/storage/prefs.h"
#include "platform/vehicle/chase_camera.h"
#include "shell/achievement_manager.h"
#include "shell/coin_manager.h"
#include "shell/player_xp_manager.h"

namespace Tovra {
namespace {
constexpr float kLockedDamping = 5;
}

// On a store without a key for car 0, cars 0 and 1 are given to the player. Grant saves the store,
// which also writes the flag set just before it.
void CarSelector::OnCreate() {
  if (Prefs::Has(Cars::OwnedKey(0))) return;
  Prefs::SetFlag(Cars::OwnedKey(0), true);
  Cars::Grant(1);
}

void CarSelector::OnStart() {
  if (nextButton) nextButton->onClick.Add(this, [this] { ChangeCar(1); });
  if (prevButton) prevButton->onClick.Add(this, [this] { ChangeCar(-1); });
  if (buyButton) buyButton->onClick.Add(this, &CarSelector::BuyCurrentCar);
  // Starts from car 0 if the last car on show was never bought.
  Place(currentIndex = Cars::SelectedIfOwned());
}

// Of two placements asked for in one frame, only the later one happens.
void CarSelector::Place(int index) {
  // Stopping the earlier routine while it waits for the end of the frame keeps it from creating a
  // second car.
  placement.Stop();
  placement = Start(SpawnCarDelayed(index));
}

Routine CarSelector::SpawnCarDelayed(int index) {
  Destroy(currentCar);
  co_await EndOfFrame();
  if (carTemplates.empty()) co_return Log::Error("CarSelector: the list of car templates is empty.");
  if (!spawnPoint) co_return Log::Error("CarSelector: there is no spawn point.");
  // An index outside the list falls back to the first car: with 5 templates, 7 and -1 both give 0.
  currentIndex = index >= 0 && index < CarCount() ? index : 0;
  currentCar = PlaceCar(carTemplates[currentIndex], *spawnPoint, spawnYOffset);
  Cars::Select(currentIndex);
  for (const Wheel* wheel : currentCar->GetAllInChildren<Wheel>(Search::All)) wheel->object->SetActive(true);
  if (CarController* car = currentCar->Get<CarController>()) PutOnStand(*car);
  UpdateBuyButton();
  // Runs apart from the placement, so a later Place does not stop it; it ends by itself if the car
  // is gone by then.
  Start(FixYPositionAfterSpawn(currentCar, false));
}

void CarSelector::PutOnStand(CarController& car) {
  // The restart comes before the lock, so that the handbrake and body values set by the lock are
  // the last word.
  car.Restart();
  ApplyGarageLock(car);
  Vehicles::RegisterPlayer(car);
  if (CarUpgradeSystem::Instance) CarUpgradeSystem::Instance->LoadAll(&car);
  if (ChaseCamera* camera = Find<ChaseCamera>()) camera->SetTarget(&car);
  OnGarageCarSpawned(car);
}

// Holds the car by its handbrake and its body. The handbrake is looked up under several names and
// set as a number or a switch, whichever type the value has. The body is then either frozen as
// kinematic or slowed by strong damping, depending on freezeRigidbodyInGarage.
void CarSelector::ApplyGarageLock(CarController& car) const {
  if (!lockHandbrakeOnSpawn) return;
  for (const char* name : {"handbrakeInput", "externalHandbrake", "parkingBrake", "handbrake"}) {
    if (auto* pull = car.FindValue(name).As<float>()) *pull = 1;
    if (auto* pulled = car.FindValue(name).As<bool>()) *pulled = true;
  }
  RigidBody* body = car.Body();
  if (!body) return;
  body->velocity = body->angularVelocity = kZero;
  if (freezeRigidbodyInGarage) {
    body->isKinematic = true;
  } else {
    body->linearDamping = body->angularDamping = kLockedDamping;
  }
}

// Wraps round at both ends: with 4 cars, a step of 1 from 3 gives 0 and a step of -1 from 0 gives
// 3. The index moves at once, before the car appears, so two clicks in one frame advance by two
// cars. The saturating sum cannot overflow on a huge step.
void CarSelector::ChangeCar(int direction) {
  if (carTemplates.empty()) return;
  const int next = SaturatingAdd(currentIndex, direction);
  Place(currentIndex = next >= CarCount() ? 0 : next < 0 ? CarCount() - 1 : next);
}

void CarSelector::SelectCarFromMarket(int index) {
  if (index < 0 || index >= CarCount()) return;
  if (!Cars::IsOwned(index)) return Log::Warning("این ماشین هنوز خریداری نشده است!");
  Cars::Select(index);
  Place(currentIndex = index);
}

// Prefers the stored selection, then the owned car with the lowest index; if there is neither, car
// 0 is granted and shown.
void CarSelector::SelectLastOwnedOrDefault() {
  if (Cars::IsOwned(Cars::Selected())) return Place(Cars::Selected());
  for (int index = 0; index < CarCount(); ++index) {
    if (Cars::IsOwned(index)) return Place(index);
  }
  Cars::Grant(0);
  Place(0);
}

void CarSelector::BuyCurrentCar() {
  const Prefs::SaveTogether purchase;  // the price, its experience and what it bought
  // Returns before any coins are spent, so a second click on an owned car costs nothing.
  if (Cars::IsOwned(currentIndex)) return;
  if (!HasPrice()) return Log::Error("CarSelector: قیمت برای این ایندکس تعریف نشده!");
  if (!CoinManager::Instance) return Log::Error("❌ CoinManager در صحنه وجود ندارد!");
  const int price = carPrices[currentIndex];
  if (!CoinManager::Instance->SpendCoins(price)) return SetActive(errorPanel, true);
  // Granted before the experience saves the store, so that the price and the car reach the disk together.
  Cars::Grant(currentIndex);
  GiveXPForPurchase(price);
  if (AchievementManager::Instance) AchievementManager::Instance->OnCarPurchased();
  UpdateBuyButton();
}

// A car without a price is labelled with 0, but BuyCurrentCar refuses to sell it.
void CarSelector::UpdateBuyButton() {
  if (!buyButton || !buyButtonText) return;
  const bool owned = Cars::IsOwned(currentIndex);
  buyButtonText->text =
      owned ? "✔ این ماشین خریداری شده است" : Format("خرید - قیمت {0:N0}", HasPrice() ? carPrices[currentIndex] : 0);
  buyButton->interactable = !owned;
}

}  // namespace Tovra
