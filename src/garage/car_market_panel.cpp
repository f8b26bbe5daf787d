/*
 * Fills the garage's market with a row for each car of the chosen category and turns a click on a
 * row into a purchase or a selection. A row keeps its car index and calls back to the panel, which
 * changes the stored ownership and selection and then refreshes the rows. The rows remember
 * nothing about ownership themselves; they read it from the store at each refresh.
 */
#include "garage/car_market_panel.h"

#include "garage/car_identity.h"
#include "missions/car_test_drive_manager.h"
#include "platform/storage/prefs.h"
#include "shell/achievement_manager.h"
#include "shell/coin_manager.h"

namespace Tovra {

void MarketCarItemUI::Setup(const MarketCarData& record, int index, CarMarketPanel& panel) {
  marketPanel = panel;
  carIndex = index;
  if (carImage) carImage->picture = record.carImage;
  SetText(carNameText, record.carName);
  SetText(priceText, Format("{0:N0}", record.price));
  SetText(speedText, Format("{0} km/h", record.speed));
  SetText(powerText, Format("{0} Hp", record.horsePower));
  Rewire(actionButton, this, [this] {
    if (marketPanel) marketPanel->OnCarButtonClicked(carIndex);
  });
  Rewire(testDriveButton, this, [this, carName = record.carName] {
    if (CarTestDriveManager::Instance) CarTestDriveManager::Instance->RequestTestDrive(carIndex, carName);
  });
  Refresh();
}

// A car that stands on show without being bought is stored as selected too, so ownership is tested
// first and its row still offers the purchase.
void MarketCarItemUI::Refresh() {
  const bool owned = CarMarketPanel::IsUnlocked(carIndex);
  const bool selected = owned && CarMarketPanel::IsSelected(carIndex);
  SetText(actionButtonText, selected ? "انتخاب شده" : owned ? "انتخاب کردن" : "خرید");
  SetInteractable(actionButton, !selected);
  SetActive(testDriveButton, !owned);
}

void CarMarketPanel::OnStart() {
  UnlockDefaultCars();
  BuildMarket();
}

// Tests whether the key exists, not its value, so a later start leaves the player's selection
// alone. Select saves the store and takes the flag along.
void CarMarketPanel::UnlockDefaultCars() {
  if (Prefs::Has(Cars::OwnedKey(0))) return;
  Prefs::SetFlag(Cars::OwnedKey(0), true);
  Cars::Select(0);
}

void CarMarketPanel::SetCategory(int category) {
  currentCategory = CarCategory(category);
  BuildMarket();
}

void CarMarketPanel::BuildMarket() {
  // Cleared before the early return, so that no row of the previous category stays in the list.
  spawnedItems.clear();
  if (!contentParent || !carItemTemplate) return;
  contentParent->DestroyChildren();
  for (int index = 0; index < std::ssize(cars); ++index) {
    if (currentCategory != CarCategory::All && cars[index].category != currentCategory) continue;
    Object& row = Instantiate(carItemTemplate, contentParent.Get());
    MarketCarItemUI* item = row.GetInChildren<MarketCarItemUI>(Search::All);
    if (!item) continue;
    // The row gets the position in cars, not its place among the filtered rows: if cars 0 and 2
    // match, the second row carries index 2.
    item->Setup(cars[index], index, *this);
    spawnedItems.emplace_back(item);
  }
}

void CarMarketPanel::OnCarButtonClicked(int index) {
  if (IsUnlocked(index)) {
    SelectCar(index);
  } else {
    BuyCar(index);
  }
  RefreshAllItems();
}

bool CarMarketPanel::IsUnlocked(int index) { return Cars::IsOwned(index); }
bool CarMarketPanel::IsSelected(int index) { return Cars::Selected() == index; }

// The caller rules out a car already owned, as OnCarButtonClicked does; there is no such test
// here.
void CarMarketPanel::BuyCar(int index) {
  const Prefs::SaveTogether purchase;  // the price, its experience and what it bought
  if (index < 0 || index >= std::ssize(cars)) return;
  const int price = cars[index].price;
  if (!CoinManager::Instance) return Log::Error("CoinManager پیدا نشد!");
  // Payment comes before the grant, so a refused payment leaves ownership and selection as they
  // were.
  if (!CoinManager::Instance->SpendCoins(price)) return SetActive(notEnoughCoinsPanel, true);
  Cars::Grant(index);
  Log::Info(Format("[CarMarketPanel] 🚘 ماشین {0} خریداری شد", index));
  if (AchievementManager::Instance) AchievementManager::Instance->OnCarPurchased();
  // Has to follow the grant, because SelectCar turns away a car that is not owned.
  SelectCar(index);
}

void CarMarketPanel::SelectCar(int index) {
  if (!IsUnlocked(index)) return;
  Cars::Select(index);
  if (carSelector) carSelector->SelectCarFromMarket(index);
}

void CarMarketPanel::RefreshAllItems() {
  for (const Ref<MarketCarItemUI>& item : spawnedItems) {
    if (item) item->Refresh();
  }
}

}  // namespace Tovra
