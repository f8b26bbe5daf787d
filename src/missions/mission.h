// One daily mission, also the shape of a template in the pool, and the stored document that holds a day's set.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/event_manager.h"

namespace Tovra {

struct Mission {
  std::string id;
  std::string description;
  MissionType type = MissionType::Distance;
  int target = 0;
  int progress = 0;
  int reward = 0;
  bool isCompleted = false;

  void ResetProgress() {
    progress = 0;
    isCompleted = false;
  }
};

// The templates from which each day's missions are drawn.
struct MissionPool {
  std::vector<Mission> allMissions;
};

const char* MissionTypeName(MissionType type);

// {"missions":[{"id":…,"description":…,"type":0,"target":…,"progress":…,"reward":…,"isCompleted":false}]}
std::string MissionsToJson(const std::vector<Mission>& missions);
// Nothing when the text is not such a document or names a type that does not exist; members that are missing take
// their empty values.
std::optional<std::vector<Mission>> MissionsFromJson(const std::string& text);

}  // namespace Tovra
