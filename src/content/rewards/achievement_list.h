// The achievements that every played scene lists: the default ones with their icons, and those that levels,
// missions, the loot box and the daily login count.
#pragma once

#include "shell/achievement_data.h"

namespace Tovra {

std::vector<AchievementData> SceneAchievements();

}  // namespace Tovra
