// The daily missions in a scene: the manager with its pool, and the list panel on the garage's or the driver's screen.
#pragma once

#include "content/driving/driving_scene.h"
#include "content/garage/garage_screen.h"
#include "missions/mission_manager.h"

namespace Tovra {

const MissionPool& DailyMissionPool();
void AddDailyMissions(const GarageScreen& garage);
void AddDailyMissions(const DrivingScreen& screen);

}  // namespace Tovra
