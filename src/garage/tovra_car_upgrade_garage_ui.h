// The garage's performance panel: four level sliders and three paid features. Every change is held as a pending
// choice, shown on the car at once and priced against what is stored; one button pays for all of it.
#pragma once

#include "garage/tovra_car_upgrade_data.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/ui.h"

namespace Tovra {

class TovraCarUpgradeGarageUI : public Component {
 public:
  Ref<Object> notEnoughCoinsPanel;
  Ref<TovraCarUpgradeData> upgradeData;
  Ref<Slider> engineSlider, maxSpeedSlider, brakeSlider, handlingSlider;
  Ref<Label> engineLevelText, engineValueText, enginePriceText;
  Ref<Label> maxSpeedLevelText, maxSpeedValueText, maxSpeedPriceText;
  Ref<Label> brakeLevelText, brakeValueText, brakePriceText;
  Ref<Label> handlingLevelText, handlingValueText, handlingPriceText;
  Ref<Toggle> nitroToggle, backfireToggle, sportDrivingExperienceToggle;
  Ref<Label> nitroPriceText, backfirePriceText, sportDrivingExperiencePriceText;
  Ref<Label> coinsText, totalPriceText;
  Ref<Button> buyButton, backButton;
  Ref<AudioSource> audioSource;
  AudioClip buySuccessClip, buyFailClip, clickClip;

  int savedEngineLevel = 0, savedMaxSpeedLevel = 0, savedBrakeLevel = 0, savedHandlingLevel = 0;
  bool savedNitro = false, savedBackfire = false, savedSportDrivingExperience = false;
  bool savedNitroEnabled = false, savedBackfireEnabled = false, savedSportDrivingExperienceEnabled = false;
  int pendingEngineLevel = 0, pendingMaxSpeedLevel = 0, pendingBrakeLevel = 0, pendingHandlingLevel = 0;
  bool pendingNitro = false, pendingBackfire = false, pendingSportDrivingExperience = false;
  bool initialized = false;

  void HandleCarSpawned(CarController& newCar);
  void TryInit();
  int TotalPrice() const;
  bool HasPendingChanges() const;
  void BuyAllChanges();
  void OnBackPressed();

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override { TryInit(); }
  void OnFrame() override;

 private:
  struct Row {
    TovraStatUpgrade& stat;
    Ref<Slider>& slider;
    Ref<Label>& levelText;
    Ref<Label>& valueText;
    int& saved;
    int& pending;
    const char* valueFormat;
  };
  // A paid feature's line when it is owned and on, owned and off, offered, and not bought.
  struct FeatureTexts {
    const char *on, *off, *offer, *notBought;
  };
  struct Feature {
    Ref<Toggle>& toggle;
    Ref<Label>& text;
    bool& owned;
    bool& savedOn;
    bool& pending;
    int price;
    FeatureTexts texts;
  };
  std::vector<Row> Rows();
  std::vector<Feature> Features();

  void LoadSaved();
  void SetUpControls();
  void RemoveListeners();
  void AddListeners();
  void ApplyPendingToCar();
  void RefreshStatTexts();
  void RefreshPriceLine();
  void RefreshAllTexts();
  void Click() { PlayOnce(audioSource, clickClip); }
};

// A read-only line-up of the car's present performance values, refreshed every frame.
class TovraCarUpgradeRuntimeUI : public Component {
 public:
  Ref<TovraCarUpgradeData> upgradeData;
  Ref<Label> engineText, maxSpeedText, brakeText, handlingText, nitroText, backfireText;
  Ref<CarController> car;

  void OnStart() override;
  void OnFrame() override { Refresh(); }

 private:
  void Refresh();
};

}  // namespace Tovra
