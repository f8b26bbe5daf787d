/*
 * Runs the screen on which the player tries out and buys parts, colours and wheel heights for a
 * car. LoadItems wires the controls to the current car: a click or a slider previews on the car at
 * once, and a buy button pays for what is previewed. A purchase refreshes the wallet and gives
 * experience, while a refused one opens the panel about missing coins. OnDisable puts back the
 * owned look. The car can disappear at any time, so the handlers test currentCar before they use
 * it.
 */
#include "garage/car_ui_controller.h"

#include "platform/device/app.h"
#include "platform/storage/prefs.h"
#include "shell/coin_manager.h"
#include "shell/event_manager.h"
#include "shell/player_xp_manager.h"

namespace Tovra {
namespace {

// The values index ownedColors and the tables in SetUpColors and BuyColor, so their order must
// match those.
enum ColorKind { kBody, kRim, kGlass };

// Uses the label assigned to the button, or else the one found among its children.
void Relabel(Button* button, const std::string& text) {
  if (button) SetText(button->label ? button->label.Get() : button->object->GetInChildren<Label>(Search::All), text);
}

}  // namespace

void CarUIController::OnStart() {
  if (!currentCar) return Log::Error("CarUIController: currentCar not assigned!");
  SetActive(notEnoughCoinsPanel, false);
  if (custom2RootPanel) {
    for (Object* child : custom2RootPanel->Children()) child->SetActive(false);
  }
  LoadItems();
  for (const PartUI_SingleBuy& slot : partsUI) {
    currentCar->EnsureDefaultUnlocked(slot.partName, 1);
  }
  Prefs::Save();
}

// Finds a new car once the reference is empty, for example after the garage has replaced the one
// on its stand. The controls are then loaded again, because their stored values belong to a
// particular car.
void CarUIController::OnFrame() {
  if (currentCar) return;
  currentCar = Find<CarCustomizer>();
  if (currentCar) LoadItems();
}

// What the screen shows without a purchase stays on the car only while the screen is open.
void CarUIController::OnDisable() {
  if (!currentCar) return;
  CarCustomizer& car = *currentCar;
  // An empty entry means that SetUpColors found no material to read, and that colour is left
  // alone.
  if (ownedColors[kBody]) car.ApplyColor(car.bodyMaterial, car.bodyRenderer, *ownedColors[kBody]);
  if (ownedColors[kRim]) car.ApplyColor(car.rimMaterial, car.rimRenderer, *ownedColors[kRim]);
  // The alpha comes from the car's present glassAlpha, not from the remembered colour.
  if (ownedColors[kGlass])
    car.ApplyColor(car.glassMaterial, car.glassRenderer, ownedColors[kGlass]->WithAlpha(car.glassAlpha));
  // Previewing the stored choice of each slot replaces a part that was merely tried on.
  for (int slot = 0; slot < std::ssize(partsUI); ++slot) ShowStoredSelection(slot);
  if (car.HasPendingHeightChange()) {
    for (int wheel = 0; wheel < std::ssize(wheelHeightSliders); ++wheel) {
      Slider* slider = wheelHeightSliders[size_t(wheel)];
      // Silent, so that moving the slider back does not reach SetWheelHeight through its listener;
      // the car itself is reset after the loop.
      if (slider)
        slider->SetValueSilently(Prefs::GetFloat(car.CarName + "_WheelH_" + std::to_string(wheel), slider->Value()));
    }
    car.ResetWheelHeight();
    SetInteractable(buyHeightButton, false);
  }
}

void CarUIController::LoadItems() {
  SetUpParts();
  SetUpColors();
  SetUpWheelHeights();
}

void CarUIController::SetUpParts() {
  for (int slot = 0; slot < std::ssize(partsUI); ++slot) {
    PartUI_SingleBuy& part = partsUI[size_t(slot)];
    SetActive(part.panel, false);
    for (int item = 0; item < std::ssize(part.previewButtons); ++item) {
      // The handler keeps the slot and item numbers and looks the part up at the click, so it
      // holds no reference into partsUI.
      Rewire(part.previewButtons[size_t(item)], this, [this, slot, item] {
        if (!currentCar) return;
        currentCar->PreviewPart(partsUI[size_t(slot)].partName, item);
        // Remembered for BuyCurrentPart, which buys the item previewed last.
        currentPart = slot;
        currentPreviewIndex = item;
        RefreshBuyButton(slot, item);
      });
    }
    Rewire(part.buyButton, this, [this, slot] { BuyCurrentPart(slot); });
    ShowStoredSelection(slot);
  }
}

// Previews the stored choice and makes this slot the current one. A call for several slots in a
// row, as in SetUpParts, therefore leaves the last of them current.
void CarUIController::ShowStoredSelection(int slot) {
  if (!currentCar) return;
  const PartUI_SingleBuy& part = partsUI[size_t(slot)];
  int index = Prefs::GetInt(currentCar->Key(part.partName + "_Selected"));
  // A stored index past the last preview button falls back to 0: with 3 buttons, 5 becomes 0. A
  // slot without buttons keeps its stored index.
  if (!part.previewButtons.empty() && index >= std::ssize(part.previewButtons)) index = 0;
  currentCar->PreviewPart(part.partName, index);
  currentPart = slot;
  currentPreviewIndex = index;
  RefreshBuyButton(slot, index);
}

// Ownership is stored per car, part and item, so the text and the button have to be refreshed
// whenever the preview moves to another item.
void CarUIController::RefreshBuyButton(int slot, int index) {
  if (!currentCar) return;
  const PartUI_SingleBuy& part = partsUI[size_t(slot)];
  const bool owned = Prefs::GetFlag(currentCar->Key(part.partName + "_Unlocked_" + std::to_string(index)));
  const int price = part.PriceOf(index);
  SetText(part.priceText, owned ? "" : Format("💰 قیمت: {0:N0}", price));
  Relabel(part.buyButton, owned ? "✅ خریداری شده" : Format("خرید با {0:N0}", price));
  SetInteractable(part.buyButton, !owned);
}

void CarUIController::OpenSectionPanel(const std::string& partName) {
  SetActive(custom1Panel, false);
  for (int slot = 0; slot < std::ssize(partsUI); ++slot) {
    // Letter case is ignored, so "spoiler" opens a slot named "Spoiler". A name that fits no slot
    // leaves the part panels hidden.
    const bool match = ToLower(partsUI[size_t(slot)].partName) == ToLower(partName);
    SetActive(partsUI[size_t(slot)].panel, match);
    if (match) ShowStoredSelection(slot);
  }
  SetActive(notEnoughCoinsPanel, false);
}

void CarUIController::BackToMain() {
  for (const PartUI_SingleBuy& part : partsUI) SetActive(part.panel, false);
  SetActive(custom1Panel, true);
  SetActive(notEnoughCoinsPanel, false);
}

void CarUIController::OpenURL(const std::string& address) const { App::OpenLink(address); }

void CarUIController::RefreshWallet() const {
  if (CoinManager::Instance) CoinManager::Instance->UpdateUI();
}

void CarUIController::BuyCurrentPart(int slot) {
  const Prefs::SaveTogether purchase;  // the price, its experience and what it bought
  if (!currentCar) return;
  const PartUI_SingleBuy& part = partsUI[size_t(slot)];
  // The last preview may belong to another slot, and its item number means nothing here. If slot 2
  // is current and the button of slot 0 is clicked, the stored choice of slot 0 is bought.
  if (currentPart != slot) {
    currentPart = slot;
    currentPreviewIndex = Prefs::GetInt(currentCar->Key(part.partName + "_Selected"));
  }
  const int price = part.PriceOf(currentPreviewIndex);
  // A refusal returns here, before the mission progress and the experience are given.
  if (!currentCar->BuyPart(part.partName, currentPreviewIndex, price)) return SetActive(notEnoughCoinsPanel, true);
  RefreshWallet();
  RefreshBuyButton(slot, currentPreviewIndex);
  SetInteractable(part.buyButton, false);
  Relabel(part.buyButton, "✅ خریداری شده");
  SetText(part.priceText, "");
  EventManager::ReportProgress(MissionType::BuyPart, 1);
  GiveXPForPurchase(price);
}

void CarUIController::SetUpColors() {
  const auto wire = [this](std::vector<Ref<Button>>& buttons, int kind) {
    for (const Ref<Button>& button : buttons) {
      if (!button) continue;
      // Copied while wiring, so a click previews the colour the button had when the items were
      // loaded.
      const Color color = button->color;
      Rewire(button, this, [this, kind, color] {
        if (!currentCar) return;
        if (kind == kBody) currentCar->PreviewBodyColor(color);
        if (kind == kRim) currentCar->PreviewRimColor(color);
        if (kind == kGlass) currentCar->PreviewGlassColor(color);
      });
    }
  };
  if (currentCar) {
    const CarCustomizer& car = *currentCar;
    const SharedMaterial* materials[] = {&car.bodyMaterial, &car.rimMaterial, &car.glassMaterial};
    for (int kind : {kBody, kRim, kGlass}) {
      // The colours the car wears at loading are the ones OnDisable returns to, so they are read
      // before any colour button can change them.
      ownedColors[kind] = *materials[kind] ? std::optional((*materials[kind])->color) : std::nullopt;
    }
  }
  wire(bodyColorButtons, kBody);
  wire(rimColorButtons, kRim);
  wire(glassColorButtons, kGlass);
  Rewire(buyBodyColorButton, this, [this] { BuyColor(kBody); });
  Rewire(buyRimColorButton, this, [this] { BuyColor(kRim); });
  Rewire(buyGlassColorButton, this, [this] { BuyColor(kGlass); });
  if (glassTransparencySlider && currentCar) {
    // LoadItems can run again for another car; without this the slider would gather one listener
    // per load. The stored value is set before the new listener is added, and silently.
    glassTransparencySlider->onValueChanged.RemoveListeners();
    glassTransparencySlider->SetValueSilently(
        Prefs::GetFloat(currentCar->CarName + "_GlassAlpha", currentCar->glassAlpha));
    glassTransparencySlider->onValueChanged.Add(this, [this](float alpha) {
      if (currentCar) currentCar->SetGlassTransparency(alpha);
    });
  }
}

// Buys the colour that the material has at this moment, which is how a preview reaches the
// purchase. If the rim or glass material is missing, a grey stands in, and for the body it is
// white.
void CarUIController::BuyColor(int kind) {
  const Prefs::SaveTogether purchase;  // the price, its experience and what it bought
  if (!currentCar) return;
  CarCustomizer& car = *currentCar;
  static const char* const owned[] = {"BodyColor_Unlocked_", "RimColor_Unlocked_", "GlassColor_Unlocked_"};
  static const int prices[] = {kBodyColorPrice, kRimColorPrice, kGlassColorPrice};
  Color color = kWhite;
  if (kind == kBody && car.bodyMaterial) color = car.bodyMaterial->color;
  if (kind == kRim) color = car.rimMaterial ? car.rimMaterial->color : Color{0.5F, 0.5F, 0.5F, 1};
  if (kind == kGlass) color = car.glassMaterial ? car.glassMaterial->color : Color{0.5F, 0.5F, 0.6F, car.glassAlpha};
  const int price = prices[kind];
  // Only a colour that costs coins now earns experience; one already owned is put on again for nothing.
  const bool charges = !Prefs::GetFlag(car.Key(owned[kind] + CarCustomizer::ColorCode(color)));
  const bool bought = kind == kBody  ? car.BuyBodyColor(color, price)
                      : kind == kRim ? car.BuyRimColor(color, price)
                                     : car.BuyGlassColor(color, price);
  if (!bought) return SetActive(notEnoughCoinsPanel, true);
  // From now on this is the colour that OnDisable restores; a refused purchase leaves the earlier
  // one in place.
  ownedColors[kind] = color;
  RefreshWallet();
  if (charges) GiveXPForPurchase(price);
}

void CarUIController::SetUpWheelHeights() {
  if (!currentCar) return;
  for (int wheel = 0; wheel < std::ssize(wheelHeightSliders); ++wheel) {
    Slider* slider = wheelHeightSliders[size_t(wheel)];
    if (!slider) continue;
    slider->onValueChanged.RemoveListeners();
    // Each move previews one wheel's height, and the buy button follows whether the car then has a
    // change to pay for.
    slider->onValueChanged.Add(this, [this, wheel](float value) {
      if (!currentCar) return;
      currentCar->SetWheelHeight(wheel, value);
      SetInteractable(buyHeightButton, currentCar->HasPendingHeightChange());
    });
    // Not silent, so the listener just added passes the stored height on to the car. If nothing is
    // stored, the slider keeps its own value.
    slider->SetValue(Prefs::GetFloat(currentCar->CarName + "_WheelH_" + std::to_string(wheel), slider->Value()));
  }
  Rewire(resetHeightButton, this, &CarUIController::ResetHeights);
  Rewire(buyHeightButton, this, &CarUIController::BuyHeights);
  // Comes after the loop, because the listeners called there may have enabled the button.
  SetInteractable(buyHeightButton, false);
}

// Drops the heights that were tried out and returns the sliders to the stored ones. Here too the
// sliders call their listeners, so the button is disabled last.
void CarUIController::ResetHeights() {
  if (!currentCar) return;
  currentCar->ResetWheelHeight();
  for (int wheel = 0; wheel < std::ssize(wheelHeightSliders); ++wheel) {
    Slider* slider = wheelHeightSliders[size_t(wheel)];
    if (slider)
      slider->SetValue(Prefs::GetFloat(currentCar->CarName + "_WheelH_" + std::to_string(wheel), slider->Value()));
  }
  SetInteractable(buyHeightButton, false);
}

void CarUIController::BuyHeights() {
  const Prefs::SaveTogether purchase;  // the price, its experience and what it bought
  if (!currentCar) return;
  if (!currentCar->BuyHeight()) return SetActive(notEnoughCoinsPanel, true);
  RefreshWallet();
  SetInteractable(buyHeightButton, false);
  // Reached only after BuyHeight has succeeded, so a refused purchase earns no experience.
  GiveXPForPurchase(currentCar->heightPrice);
}

}  // namespace Tovra
