// Test drives of cars not yet owned, twice a local day: behind a rewarded ad, or free when no ad comes in time.
// The car is handed to the proving ground through the preferences. Outlives the garage.
#pragma once

#include <memory>

#include "platform/scene/scene.h"

namespace Tovra {

class RewardedAdPlacement;

class CarTestDriveManager : public Singleton<CarTestDriveManager> {
 public:
  static constexpr const char* PREF_DATE = "TestDrive_Date";
  static constexpr const char* PREF_COUNT = "TestDrive_CountToday";
  static constexpr const char* PREF_ACTIVE_INDEX = "TestDrive_ActiveIndex";
  static constexpr const char* PREF_ACTIVE_NAME = "TestDrive_ActiveName";
  static constexpr const char* PREF_IS_ACTIVE = "TestDrive_IsActive";
  static constexpr float kAdWaitSeconds = 10;  // real time

  int maxTestsPerDay = 2;
  std::string rewardedZoneId;  // the shared rewarded zone unless a scene sets another
  Ref<Object> notEnoughAdPanel;
  Ref<Object> adLoadingPanel;

  std::string testCarName;
  int testCarIndex = -1;

 private:
  std::unique_ptr<RewardedAdPlacement> placement;  // made first: the ad's state below lives in it

 public:
  std::string& rewardedAdId;
  bool& requestingAd;
  bool& adReady;
  bool& waitingForTestDriveReward;
  bool& rewardEarnedThisAd;
  bool& isShowingAd;

  CarTestDriveManager();
  ~CarTestDriveManager() override;

  void RequestTestDrive(int carIndex, const std::string& carName);
  void EndTest();
  static int GetTestsUsedToday();
  int GetTestsRemaining() const;
  static bool IsTestActive();
  void SetupTapsell();
  static void ResetDailyCountIfNeeded();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  Routine WaitForAdAndShow();
  void StartTestDrive();
  void ClearPendingCar();

  RoutineHandle waitRoutine;
};

}  // namespace Tovra
