#include "missions/mission_manager.h"

#include "missions/ui_manager.h"
#include "platform/core/random.h"
#include "platform/storage/played_days.h"
#include "platform/storage/prefs.h"
#include "shell/achievement_manager.h"
#include "shell/coin_manager.h"
#include "shell/player_xp_manager.h"

namespace Tovra {
namespace {

void Popup(const std::string& message) {
  if (UIManager::Instance) UIManager::Instance->ShowPopup(message);
}

// Whether a stored set could have been drawn from the pool: no more missions than a day has, each with a target
// to reach and a reward that the pool pays, so that a damaged store cannot pay whatever it holds.
bool CouldBeDrawn(const std::vector<Mission>& missions, const MissionPool* pool) {
  if (missions.size() > size_t(MissionManager::kMissionsADay)) return false;
  if (missions.empty()) return true;
  if (!pool || pool->allMissions.empty()) return false;
  const auto [least, most] = std::ranges::minmax(pool->allMissions, {}, &Mission::reward);
  return std::ranges::all_of(missions, [&](const Mission& mission) {
    return mission.target >= 1 && mission.reward >= least.reward && mission.reward <= most.reward;
  });
}

}  // namespace

void MissionManager::OnStart() {
  if (Instance != this) return;
  LoadMissions();
  EventManager::OnProgress.Add(this, &MissionManager::HandleProgressEvent);
  if (UIManager::Instance) UIManager::Instance->RefreshMissionUI();
}

void MissionManager::OnDestroy() { EventManager::OnProgress.Remove(this); }

void MissionManager::LoadMissions() {
  // A set's day is stored as "yyyyMMdd"; one that cannot be read is over.
  const std::string day = Prefs::GetString(DATE_KEY);
  const std::string date = day.size() == 8 ? day.substr(0, 4) + '-' + day.substr(4, 2) + '-' + day.substr(6) : "";
  if (PlayedDays::IsBeforeToday(date)) {
    // The date goes to the disk with the new set, so that a kill cannot bring a second draw on the same day.
    Prefs::SetString(DATE_KEY, PlayedDays::Today("yyyyMMdd"));
    GenerateNewMissions();
  } else {
    const std::string stored = Prefs::GetString(SAVE_KEY);
    std::optional<std::vector<Mission>> loaded = stored.empty() ? std::nullopt : MissionsFromJson(stored);
    if (loaded && !CouldBeDrawn(*loaded, missionPool)) loaded.reset();
    if (!stored.empty() && !loaded) Log::Warning("[Missions] The stored missions cannot be used; a new set is drawn.");
    if (loaded) {
      activeMissions = std::move(*loaded);
      Log::Info(Format("Loaded Missions: {0}", activeMissions.size()));
    } else {
      GenerateNewMissions();
    }
    allMissionsBonusGiven = Prefs::GetInt(ALL_DONE_KEY) == 1;
  }
  Log::Info(Format("Generated/Loaded Missions: {0}", activeMissions.size()));
  for (const Mission& mission : activeMissions) {
    Log::Info(Format("Mission Loaded: {0} | Type: {1}", mission.description, MissionTypeName(mission.type)));
  }
}

void MissionManager::GenerateNewMissions() {
  activeMissions.clear();
  if (!missionPool) Log::Error("[Missions] The mission manager has no pool.");
  std::vector<Mission> left = missionPool ? missionPool->allMissions : std::vector<Mission>{};
  for (int i = 0; i < kMissionsADay && !left.empty(); ++i) {
    const auto picked = left.begin() + Random().RangeInt(0, int(left.size()));
    Mission mission = *picked;
    mission.ResetProgress();
    activeMissions.push_back(std::move(mission));
    left.erase(picked);
  }
  allMissionsBonusGiven = false;
  Prefs::SetInt(ALL_DONE_KEY, 0);
  SaveMissions();
}

void MissionManager::SaveMissions() {
  Prefs::SetString(SAVE_KEY, MissionsToJson(activeMissions));
  Prefs::SetInt(ALL_DONE_KEY, allMissionsBonusGiven ? 1 : 0);
  Prefs::Save();
}

std::vector<Mission*> MissionManager::OpenMissions(MissionType type) {
  std::vector<Mission*> open;
  for (Mission& mission : activeMissions) {
    if (mission.type == type && !mission.isCompleted) open.push_back(&mission);
  }
  return open;
}

void MissionManager::HandleProgressEvent(MissionType type, int value) {
  for (Mission* mission : OpenMissions(type)) {
    mission->progress = SaturatingAdd(mission->progress, value);
    if (mission->progress >= mission->target) Complete(*mission);
  }
  if (!allMissionsBonusGiven && !activeMissions.empty() && std::ranges::all_of(activeMissions, &Mission::isCompleted)) {
    PayAllDoneBonus();
  }
  SaveMissions();
  if (UIManager::Instance) UIManager::Instance->RefreshMissionUI();
}

void MissionManager::Complete(Mission& mission) {
  mission.progress = mission.target;
  mission.isCompleted = true;
  Prefs::SetString(SAVE_KEY, MissionsToJson(activeMissions));  // flushed along with the payment's first save
  PayCoins(mission.reward);
  Popup(Format("ماموریت انجام شد! +{0} سکه", mission.reward));
  if (AchievementManager::Instance) {
    AchievementManager::Instance->IncrementCounter("mission_10", 1);
    AchievementManager::Instance->IncrementCounter("mission_50", 1);
  }
  GiveXPForPurchase(mission.reward);
}

void MissionManager::PayAllDoneBonus() {
  allMissionsBonusGiven = true;
  Prefs::SetInt(ALL_DONE_KEY, 1);  // flushed along with the payment's first save
  PayCoins(kAllDoneBonus);
  Popup("همه مأموریت\u200cهای امروز کامل شد! +200 سکه 🎉");
  GiveXPForPurchase(kAllDoneBonus);
}

}  // namespace Tovra
