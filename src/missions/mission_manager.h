// The day's three missions: drawn once a local day from the pool, advanced by the mission bus, and paid.
#pragma once

#include "missions/mission.h"
#include "platform/scene/scene.h"

namespace Tovra {

class MissionManager : public Singleton<MissionManager> {
 public:
  static constexpr const char* SAVE_KEY = "Tovra_Missions";
  static constexpr const char* DATE_KEY = "Tovra_MissionDate";
  static constexpr const char* ALL_DONE_KEY = "Tovra_Missions_AllDoneBonus";
  static constexpr int kAllDoneBonus = 200;
  static constexpr int kMissionsADay = 3;

  // Shared: the stored document's shape.
  struct MissionListWrapper {
    std::vector<Mission> missions;
  };

  const MissionPool* missionPool = nullptr;
  // Other components keep references to these records; the list is only refilled when a new day is drawn.
  std::vector<Mission> activeMissions;
  bool allMissionsBonusGiven = false;

  void HandleProgressEvent(MissionType type, int value);
  void LoadMissions();
  void GenerateNewMissions();
  void SaveMissions();
  // Today's open missions of that type, in list order.
  std::vector<Mission*> OpenMissions(MissionType type);

  void OnCreate() override { ClaimInstance(); }
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Complete(Mission& mission);
  void PayAllDoneBonus();
};

}  // namespace Tovra
