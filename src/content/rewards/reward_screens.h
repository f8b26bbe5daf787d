// The garage's reward screens: the achievement list on the left rail, and the daily reward, loot box, gift code,
// diamond exchange and follow rewards in the rewards menu.
#pragma once

#include "content/garage/garage_screen.h"

namespace Tovra {

void AddAchievementList(const GarageScreen& garage);
void AddRewardScreens(const GarageScreen& garage);

}  // namespace Tovra
