// One achievement and what it pays.
#pragma once

#include <string>
#include <vector>

#include "platform/paint/picture.h"

namespace Tovra {

enum class AchievementType { OneTime = 0, Counter = 1 };

// DefaultAchievements fills this by position, so the order of the fields must match its rows.
struct AchievementData {
  std::string id;
  std::string title;
  std::string description;
  AchievementType type = AchievementType::OneTime;
  // Read for Counter entries only; a OneTime row leaves it at 0.
  int targetCount = 0;
  int coinReward = 0;
  int xpReward = 0;
  int diamondReward = 0;
  Picture icon;
};

std::vector<AchievementData> DefaultAchievements();

}  // namespace Tovra
