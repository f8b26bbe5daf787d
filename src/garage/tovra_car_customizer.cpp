/*
 * Builds a two-level browser over the look categories found on the current car and sells their
 * items for stored coins. A car arrives either by announcement or by polling, and OnCarChanged
 * then rebuilds the category list from the components under that car's object. A tap on a category
 * opens its items, and a tap on an item applies it to the car without saving it. Buying checks the
 * item again, takes the coins, then records the item through the car's applier. The two current
 * indices connect these steps and must go back to -1 whenever the list they point into changes.
 */
#include "garage/tovra_car_customizer.h"

#include "garage/garage_car_broker.h"
#include "platform/storage/prefs.h"
#include "services/achievement_watcher.h"
#include "shell/coin_manager.h"
#include "shell/event_manager.h"
#include "shell/player_xp_manager.h"

namespace Tovra {

std::string TovraCarCustomizer::UICategory::CategoryId() const {
  if (meshCat) return meshCat->categoryId;
  if (colorCat) return colorCat->categoryId;
  return decalCat ? decalCat->categoryId : "";
}

std::string TovraCarCustomizer::UICategory::DisplayName() const {
  if (meshCat) return meshCat->displayName;
  if (colorCat) return colorCat->displayName;
  return decalCat ? decalCat->displayName : "";
}

int TovraCarCustomizer::UICategory::DefaultIndex() const {
  if (meshCat) return meshCat->defaultIndex;
  if (colorCat) return colorCat->defaultIndex;
  return decalCat ? decalCat->defaultIndex : 0;
}

int TovraCarCustomizer::UICategory::ItemCount() const {
  if (meshCat) return int(meshCat->items.size());
  if (colorCat) return int(colorCat->items.size());
  return decalCat ? int(decalCat->items.size()) : 0;
}

int TovraCarCustomizer::UICategory::GetItemPrice(int index) const {
  if (meshCat) return meshCat->GetItemPrice(index);
  if (colorCat) return colorCat->GetItemPrice(index);
  return decalCat ? decalCat->GetItemPrice(index) : 0;
}

// Tests each reference separately, which still applies one category, because OnCarChanged fills in
// just one per entry.
void TovraCarCustomizer::UICategory::Apply(int index) const {
  if (meshCat) meshCat->Apply(index);
  if (colorCat) colorCat->Apply(index);
  if (decalCat) decalCat->Apply(index);
}

// Gives null while no category is open (index -1) or the index is past the end; with 3 categories,
// 0 to 2 are valid. The pointer leads into the vector, so it must not be kept across OnCarChanged,
// which clears that vector.
const TovraCarCustomizer::UICategory* TovraCarCustomizer::CurrentCategory() const {
  return currentCategoryIndex >= 0 && currentCategoryIndex < std::ssize(categories)
             ? &categories[size_t(currentCategoryIndex)]
             : nullptr;
}

void TovraCarCustomizer::OnEnable() { GarageCarBroker::Follow(this, &TovraCarCustomizer::SetActiveCar); }
void TovraCarCustomizer::OnDisable() {
  GarageCarBroker::OnCarReady.Remove(this);
  // An item tapped but not bought shows only while the browser is open; closing it puts back the car's own.
  if (car && applier && !applier->carId.empty()) applier->ApplyAll();
}

void TovraCarCustomizer::OnStart() {
  ShowCoins();
  Rewire(backButton, this, &TovraCarCustomizer::OnBack);
  Rewire(buyButton, this, &TovraCarCustomizer::OnBuyClicked);
}

// Polls for a car only while none is held. Comparing with lastCar means the buttons are rebuilt
// when the search result changes, not on every frame.
void TovraCarCustomizer::OnFrame() {
  if (car) return;
  CarController* found = Vehicles::FindPlayerCar();
  if (found == lastCar.Get()) return;
  lastCar = car = found;
  OnCarChanged();
}

void TovraCarCustomizer::SetActiveCar(CarController& newCar) {
  car = newCar;
  // Forgets the polled car, so that once this one is gone, whatever car OnFrame finds counts as
  // new, even one it had found before.
  lastCar = nullptr;
  OnCarChanged();
}

// Empties the categories first because they refer to components of the previous car. The three
// searches fix the list order: with 2 mesh, 1 color and 1 decal category, the indices are 0-1, 2
// and 3.
void TovraCarCustomizer::OnCarChanged() {
  categories.clear();
  currentCategoryIndex = currentItemIndex = -1;
  if (!car) {
    applier = nullptr;
    ClearButtons();
    SetText(categoryTitleText, "ماشینی نیست");
    SetInteractable(buyButton, false);
    SetText(selectedItemPriceText, "");
    return;
  }
  Object& root = *car->object;
  applier = root.Get<TovraCarCustomizationApplier>();
  // Selections and ownership are stored through the applier, so a car without one gets it here.
  if (!applier) applier = root.Add<TovraCarCustomizationApplier>();
  for (auto* category : root.GetAllInChildren<TovraMeshCategory>(Search::All))
    categories.push_back({.type = CatType::Mesh, .meshCat = category});
  for (auto* category : root.GetAllInChildren<TovraColorCategory>(Search::All))
    categories.push_back({.type = CatType::Color, .colorCat = category});
  for (auto* category : root.GetAllInChildren<TovraDecalCategory>(Search::All))
    categories.push_back({.type = CatType::Decal, .decalCat = category});
  ShowCategoryList();
}

void TovraCarCustomizer::ClearButtons() {
  if (!contentRoot) return;
  // Works on its own copy of the child list, so destroying children cannot disturb the loop.
  const std::vector<Object*> children = contentRoot->object->Children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) Destroy(*child);
  // The cast yields null when the content root is another kind of widget, and the scroll step is
  // then skipped.
  if (auto* list = dynamic_cast<ScrollList*>(contentRoot.Get())) list->ScrollToTop();
}

Object* TovraCarCustomizer::AddButton(const Template& source, const std::string& caption) {
  if (!contentRoot || !source) return nullptr;
  Object& copy = Instantiate(source, contentRoot->object);
  // An empty caption leaves the template's own text alone, which the color buttons rely on.
  if (!caption.empty()) {
    if (auto* text = copy.GetInChildren<Label>(Search::All)) text->text = caption;
  }
  return &copy;
}

void TovraCarCustomizer::ShowCategoryList() {
  inCategoryView = true;
  currentCategoryIndex = currentItemIndex = -1;
  ClearButtons();
  SetText(categoryTitleText, "بخش\u200cهای کاستومایز");
  SetText(selectedItemPriceText, "");
  SetInteractable(buyButton, false);
  for (int index = 0; index < std::ssize(categories); ++index) {
    Object* made = AddButton(categoryButtonTemplate, categories[size_t(index)].DisplayName());
    if (Button* button = made ? made->GetInChildren<Button>(Search::All) : nullptr) {
      // The index is captured by value, as the loop variable is gone by the time of a click. It
      // stays right because OnCarChanged removes these buttons whenever it rebuilds the
      // categories.
      button->onClick.Add(this, [this, index] {
        Play(clickSfx);
        OpenCategory(index);
      });
    }
  }
}

void TovraCarCustomizer::OpenCategory(int index) {
  if (index < 0 || index >= std::ssize(categories)) return;
  inCategoryView = false;
  currentCategoryIndex = index;
  // With no item chosen, OnBuyClicked returns early until one is tapped.
  currentItemIndex = -1;
  ClearButtons();
  const UICategory& category = categories[size_t(index)];
  SetText(categoryTitleText, category.DisplayName());
  SetText(selectedItemPriceText, "");
  SetInteractable(buyButton, false);
  for (int item = 0; item < category.ItemCount(); ++item) {
    Object* made = nullptr;
    if (category.type == CatType::Color) {
      made = AddButton(colorButtonTemplate, "");
      Image* swatch = made ? made->GetInChildren<Image>(Search::All) : nullptr;
      if (swatch) swatch->color = category.colorCat->items[size_t(item)].color;
    } else {
      // The type decides which reference is read without a null test, so type and filled reference
      // must always agree.
      const std::string caption = category.type == CatType::Mesh ? category.meshCat->items[size_t(item)].displayName
                                                                 : category.decalCat->items[size_t(item)].displayName;
      made = AddButton(itemButtonTemplate, caption);
    }
    if (Button* button = made ? made->GetInChildren<Button>(Search::All) : nullptr) {
      button->onClick.Add(this, [this, item] {
        Play(clickSfx);
        OnSelectItem(item);
      });
    }
  }
}

void TovraCarCustomizer::ShowPrice(int price, bool owned) {
  SetText(selectedItemPriceText, Format(owned ? "قیمت: {0} (خریداری شده)" : "قیمت: {0}", price));
}

// The category's default item counts as owned without any stored record. With default 0, tapping
// item 0 shows it as bought, while an unowned item 2 priced 200 enables the buy button. An unowned
// item priced 0 cannot be bought.
void TovraCarCustomizer::OnSelectItem(int index) {
  const UICategory* category = CurrentCategory();
  if (!category) return;
  currentItemIndex = index;
  const int price = category->GetItemPrice(index);
  const bool owned = applier && (index == category->DefaultIndex() || applier->IsOwned(category->CategoryId(), index));
  ShowPrice(price, owned);
  SetInteractable(buyButton, !owned && price > 0);
  category->Apply(index);
}

void TovraCarCustomizer::OnBack() {
  Play(clickSfx);
  if (!inCategoryView) {
    ShowCategoryList();
  } else {
    SetActive(mainPanel, false);
  }
  SetActive(panelFirst, true);
}

// Repeats the checks of OnSelectItem rather than relying on the button's state. Nothing is stored
// until the coins are taken, so a refused payment leaves ownership as it was.
void TovraCarCustomizer::OnBuyClicked() {
  const Prefs::SaveTogether purchase;  // the price, its experience and what it bought
  const UICategory* category = CurrentCategory();
  if (!category || currentItemIndex < 0 || !applier) return;
  const int price = category->GetItemPrice(currentItemIndex);
  if (price <= 0) return;
  const std::string id = category->CategoryId();
  if (currentItemIndex == category->DefaultIndex() || applier->IsOwned(id, currentItemIndex)) {
    return SetInteractable(buyButton, false);
  }
  if (Prefs::GetInt(coinsKey) < price) {
    SetActive(notEnoughCoinsPanel, true);
    return Play(buyFailSfx);
  }
  // CoinManager is used only when this shop's key is the shared currency key; any other balance is
  // reduced directly in Prefs.
  if (CoinManager::Instance && coinsKey == CurrencyManager::kKey) {
    if (!CoinManager::Instance->SpendCoins(price)) return Play(buyFailSfx);
  } else {
    // The balance was checked above, so 500 coins less a price of 200 stores 300 and the result
    // cannot go below zero.
    Prefs::SetInt(coinsKey, Saturate(int64_t{Prefs::GetInt(coinsKey)} - price));
  }
  ShowCoins();
  applier->SaveSelected(id, currentItemIndex);
  applier->SaveOwned(id, currentItemIndex);
  Log::Info("[TovraCarCustomizer] 🎨 آیتم کاستومایز خریداری شد");
  if (AchievementWatcher::Instance) AchievementWatcher::Instance->OnCustomizeItemBought();
  category->Apply(currentItemIndex);
  applier->SaveSelected(id, currentItemIndex);
  ShowPrice(price, true);
  SetInteractable(buyButton, false);
  Play(buySuccessSfx);
  // The price and the item reach the disk together.
  Prefs::Save();
  EventManager::ReportProgress(MissionType::BuyPart, 1);
  // A missing experience manager costs only the experience; the purchase is already stored.
  if (PlayerXPManager::Instance) {
    PlayerXPManager::Instance->AddXP(PlayerXPManager::Instance->GetXPFromPrice(price));
  } else {
    Log::Warning("PlayerXPManager.Instance پیدا نشد، XP داده نشد.");
  }
}

void TovraCarCustomizer::ShowCoins() { SetText(coinsText, Format("سکه: {0}", Prefs::GetInt(coinsKey))); }

}  // namespace Tovra
