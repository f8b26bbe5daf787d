/*
 * Ranks the player among the computer cars by distance, completed laps times the circuit's
 * waypoint count plus the current waypoint index, and writes lap and place to two labels while the
 * race runs.
 */
#include "driving/modes/race_hud.h"

namespace Tovra {

void RaceHUD::OnAfterFrame() {
  if (!raceManager || !playerTracker || !raceManager->raceStarted || raceManager->raceFinished) return;
  SetText(lapText, Format("Lap: {0}/{1}", playerTracker->lap + 1, raceManager->totalLaps));
  const int count = playerTracker->waypointsContainer ? playerTracker->waypointsContainer->Count() : 0;
  // With 20 waypoints, lap 1 and index 5 give 25, ahead of a car on lap 0 at index 19.
  std::vector<RaceEntry> entries{
      {RaceManager::kPlayerName, playerTracker->currentWaypointIndex + count * playerTracker->lap}};
  for (const Ref<ComputerDriver>& car : raceManager->aiCars) {
    if (car) entries.push_back({car->object->name, car->currentWaypoint + count * car->lap});
  }
  const std::vector<RaceEntry> ranked = RankEntries(entries);
  SetText(rankText, Format("Rank: {0}/{1}", PlayerRank(ranked), int(ranked.size())));
}

}  // namespace Tovra
