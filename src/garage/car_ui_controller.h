// The older generation's looks screen: a panel per part slot with preview and buy buttons, colour swatches for
// body, rims and glass, a glass transparency slider and a height slider per wheel. It drives the car's
// CarCustomizer, pays the experience points for each purchase and reports part purchases to the missions.
#pragma once

#include <optional>

#include "garage/car_customizer.h"
#include "platform/ui/ui.h"

namespace Tovra {

struct PartUI_SingleBuy {
  std::string partName;
  Ref<Object> panel;
  std::vector<Ref<Button>> previewButtons;
  Ref<Button> buyButton;
  Ref<Label> priceText;
  std::vector<int> prices;  // a missing entry is free

  int PriceOf(int index) const { return index >= 0 && index < std::ssize(prices) ? prices[size_t(index)] : 0; }
};

class CarUIController : public Component {
 public:
  static constexpr int kBodyColorPrice = 500, kRimColorPrice = 500, kGlassColorPrice = 300;

  Ref<CarCustomizer> currentCar;
  Ref<Object> custom1Panel, custom2RootPanel;
  std::vector<PartUI_SingleBuy> partsUI;
  Ref<Object> notEnoughCoinsPanel;
  std::vector<Ref<Button>> bodyColorButtons, rimColorButtons, glassColorButtons;
  Ref<Button> buyBodyColorButton, buyRimColorButton, buyGlassColorButton;
  Ref<Slider> glassTransparencySlider;
  std::vector<Ref<Slider>> wheelHeightSliders;
  Ref<Button> resetHeightButton, buyHeightButton;

  void LoadItems();
  void OpenSectionPanel(const std::string& partName);
  void BackToMain();
  void OpenURL(const std::string& address) const;

  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void SetUpParts();
  void SetUpColors();
  void SetUpWheelHeights();
  void ShowStoredSelection(int slot);
  void RefreshBuyButton(int slot, int index);
  void BuyCurrentPart(int slot);
  void BuyColor(int kind);
  void ResetHeights();
  void BuyHeights();
  void RefreshWallet() const;

  int currentPart = -1;  // an index into partsUI
  int currentPreviewIndex = 0;
  // The body, rim and glass colours that the car had when the screen took it, or bought since; the car stores none.
  std::optional<Color> ownedColors[3];
};

}  // namespace Tovra
