// The garage's shop of catalogue looks: lists the categories of the car on the stand, lists a category's items,
// shows a tapped item on the car at once and sells items for coins.
#pragma once

#include "garage/tovra_car_customization.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

class TovraCarCustomizer : public Component {
 public:
  enum class CatType { Mesh = 0, Color = 1, Decal = 2 };

  // One category of any kind behind a common interface. Just one of the three references is set,
  // the one matching type; with none set, the getters answer with an empty string or 0.
  struct UICategory {
    CatType type = CatType::Mesh;
    Ref<TovraMeshCategory> meshCat;
    Ref<TovraColorCategory> colorCat;
    Ref<TovraDecalCategory> decalCat;

    std::string CategoryId() const;
    std::string DisplayName() const;
    int DefaultIndex() const;
    int ItemCount() const;
    int GetItemPrice(int index) const;
    void Apply(int index) const;
  };

  Ref<Object> panelFirst, notEnoughCoinsPanel;
  // The Prefs key this shop reads its balance from. It also decides whether a purchase goes
  // through CoinManager.
  std::string coinsKey = "Coins";
  Ref<Label> coinsText;
  Ref<Object> mainPanel;
  Ref<Widget> contentRoot;
  Template categoryButtonTemplate, itemButtonTemplate, colorButtonTemplate;
  Ref<Button> backButton, buyButton;
  Ref<Label> selectedItemPriceText, categoryTitleText;
  Ref<AudioSource> audioSource;
  AudioClip clickSfx, buySuccessSfx, buyFailSfx;

  Ref<CarController> car;
  // Lives on the car's object, not on this panel, so it is looked up again for each new car.
  Ref<TovraCarCustomizationApplier> applier;
  std::vector<UICategory> categories;
  // Position in categories, or -1 while the category list is showing.
  int currentCategoryIndex = -1;
  // Position within the open category, or -1 until an item is tapped.
  int currentItemIndex = -1;
  // Tells OnBack whether to return to the category list or to hide the main panel.
  bool inCategoryView = true;
  // The car the last successful poll found, used to notice a change.
  Ref<CarController> lastCar;

  const UICategory* CurrentCategory() const;
  void SetActiveCar(CarController& newCar);
  void ShowCategoryList();
  void OpenCategory(int index);
  void OnSelectItem(int index);
  void OnBuyClicked();
  void OnBack();
  void LoadCoins() { ShowCoins(); }
  void SaveCoins() { ShowCoins(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void OnCarChanged();
  void ClearButtons();
  Object* AddButton(const Template& source, const std::string& caption);
  void ShowCoins();
  void ShowPrice(int price, bool owned);
  void Play(const AudioClip& clip) { PlayOnce(audioSource, clip); }
};

}  // namespace Tovra
