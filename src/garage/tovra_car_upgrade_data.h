// One car's bought performance levels and paid features. It never saves the store itself.
#pragma once

#include "platform/vehicle/car_controller.h"

namespace Tovra {

// One upgradable value: its name and pricing, plus the range its levels cover. Level 0 gives
// baseValue and maxLevel gives maxValue.
struct TovraStatUpgrade {
  std::string id = "Engine";
  std::string displayName = "قدرت موتور";
  int maxLevel = 5;
  int basePricePerLevel = 300;
  float baseValue = 0;
  float maxValue = 0;
  // Last level read or written through TovraCarUpgradeData, kept beside the stored one.
  int cachedSavedLevel = 0;
};

class TovraCarUpgradeData : public Component {
 public:
  // The order matters: InitBaseValuesIfNeeded pairs entries 0 to 3 with engine, speed, brake and
  // handling. The value range stays 0 here until a car's own figures are captured.
  static inline const TovraStatUpgrade kDefaultStats[] = {{"Engine", "قدرت موتور", 5, 400},
                                                          {"MaxSpeed", "حداکثر سرعت", 5, 500},
                                                          {"Brake", "ترمز", 5, 350},
                                                          {"Handling", "هندلینگ", 5, 300}};
  static constexpr int kNitroPrice = 800, kBackfirePrice = 500, kSportPrice = 6500;

  bool applyOnStart = true;
  // Prefix of every stored key, so components with the same id share levels and features, and
  // changing it switches to another set of records.
  std::string carId;
  Ref<CarController> car;
  TovraStatUpgrade enginePower = kDefaultStats[0];
  TovraStatUpgrade maxSpeed = kDefaultStats[1];
  TovraStatUpgrade brakePower = kDefaultStats[2];
  TovraStatUpgrade handling = kDefaultStats[3];
  // A price of 0 or less is replaced by its default during initialization, so a feature cannot be
  // made free this way.
  int nitroPrice = kNitroPrice;
  int backfirePrice = kBackfirePrice;
  int sportDrivingExperiencePrice = kSportPrice;
  // Set only after a car was found and captured; until then ApplySavedUpgradesToCar does nothing.
  bool initialized = false;

  void EnsureCar();
  // Records the car's stock values, once.
  void InitBaseValuesIfNeeded();
  void ApplySavedUpgradesToCar();

  // For carId "a" and stat "Brake" the key is "a_UP_Brake".
  std::string StatKey(const std::string& statId) const { return carId + "_UP_" + statId; }
  int GetSavedLevel(TovraStatUpgrade& stat) const;  // as stored, which may be out of range
  void SaveLevel(TovraStatUpgrade& stat, int level) const;
  static float EvaluateStat(const TovraStatUpgrade& stat, int level);
  static int GetPriceForLevelDiff(const TovraStatUpgrade& stat, int fromLevel, int toLevel);

  std::string NitroKey() const { return carId + "_UP_NITRO"; }
  std::string BackfireKey() const { return carId + "_UP_BACKFIRE"; }
  std::string SportDrivingExperienceKey() const { return carId + "_UP_VQK_SPORT"; }
  std::string NitroEnabledKey() const { return SwitchKey(NitroKey()); }
  std::string BackfireEnabledKey() const { return SwitchKey(BackfireKey()); }
  std::string SportDrivingExperienceEnabledKey() const { return SwitchKey(SportDrivingExperienceKey()); }

  bool IsNitroOwned() const { return IsOwned(NitroKey()); }
  bool IsBackfireOwned() const { return IsOwned(BackfireKey()); }
  bool IsSportDrivingExperienceOwned() const { return IsOwned(SportDrivingExperienceKey()); }
  // Owned and switched on.
  bool IsNitroEnabled() const { return IsOn(NitroKey()); }
  bool IsBackfireEnabled() const { return IsOn(BackfireKey()); }
  bool IsSportDrivingExperienceEnabled() const { return IsOn(SportDrivingExperienceKey()); }

  // These setters can be const because they change Prefs and no member.
  void SetNitroOwned(bool owned) const { SetOwned(NitroKey(), owned); }
  void SetBackfireOwned(bool owned) const { SetOwned(BackfireKey(), owned); }
  void SetSportDrivingExperienceOwned(bool owned) const { SetOwned(SportDrivingExperienceKey(), owned); }
  // Switching on takes effect only for an owned feature, so ownership has to be stored first.
  void SetNitroEnabled(bool on) const { SetOn(NitroKey(), on); }
  void SetBackfireEnabled(bool on) const { SetOn(BackfireKey(), on); }
  void SetSportDrivingExperienceEnabled(bool on) const { SetOn(SportDrivingExperienceKey(), on); }

  // Captures at creation, ahead of OnStart, where the saved upgrades overwrite the stock values.
  void OnCreate() override { InitBaseValuesIfNeeded(); }
  void OnStart() override;

 private:
  // The switch key extends the ownership key, for example "a_UP_NITRO_ENABLED" beside
  // "a_UP_NITRO".
  static std::string SwitchKey(const std::string& ownedKey) { return ownedKey + "_ENABLED"; }
  static bool IsOwned(const std::string& key);
  static bool IsOn(const std::string& key);
  static void SetOwned(const std::string& key, bool owned);
  static void SetOn(const std::string& key, bool on);
};

}  // namespace Tovra
