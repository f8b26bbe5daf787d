// The garage's market: the cars as rows, filtered by category, each bought or selected from its row.
#pragma once

#include "garage/car_selector.h"
#include "garage/market_car_data.h"
#include "platform/ui/image.h"

namespace Tovra {

class CarMarketPanel;

// One row of the market.
class MarketCarItemUI : public Component {
 public:
  Ref<Image> carImage;
  Ref<Label> carNameText, priceText, speedText, powerText;
  Ref<Button> actionButton;
  Ref<Label> actionButtonText;
  Ref<Button> testDriveButton;  // optional; shown for cars not owned

  void Setup(const MarketCarData& record, int index, CarMarketPanel& panel);
  void Refresh();
  int CarIndex() const { return carIndex; }

 private:
  int carIndex = 0;
  Ref<CarMarketPanel> marketPanel;
};

class CarMarketPanel : public Component {
 public:
  std::vector<MarketCarData> cars;  // the position of a record is its car index
  Ref<Object> contentParent;
  Template carItemTemplate;  // its copies carry a MarketCarItemUI
  Ref<CarSelector> carSelector;
  Ref<Object> notEnoughCoinsPanel;
  CarCategory currentCategory = CarCategory::All;

  void SetCategory(int category);
  void BuildMarket();
  void OnCarButtonClicked(int index);
  static bool IsUnlocked(int index);
  static bool IsSelected(int index);
  void BuyCar(int index);
  void SelectCar(int index);
  void RefreshAllItems();
  static void UnlockDefaultCars();
  const std::vector<Ref<MarketCarItemUI>>& Rows() const { return spawnedItems; }

  void OnStart() override;

 private:
  std::vector<Ref<MarketCarItemUI>> spawnedItems;
};

}  // namespace Tovra
