/*
 * Counts down, opens the race and closes it when the player's lap count reaches totalLaps.
 * Countdown sets raceStarted, which OnFrame needs before it looks at laps, and EndRace builds the
 * ranking and hands the place to the listeners.
 */
#include "driving/modes/race_manager.h"

#include <algorithm>

namespace Tovra {

std::vector<RaceEntry> RankEntries(std::vector<RaceEntry> entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const RaceEntry& a, const RaceEntry& b) { return a.value > b.value; });
  return entries;
}

int PlayerRank(const std::vector<RaceEntry>& ranked) {
  for (size_t i = 0; i < ranked.size(); ++i) {
    if (ranked[i].name == RaceManager::kPlayerName) return int(i) + 1;
  }
  return 0;
}

Routine RaceManager::Countdown() {
  // A countdownTime of 5 shows 5, 4, 3, 2, 1 and then "Go!" for a second, so the race opens after
  // about six seconds.
  while (countdownTime > 0) {
    SetText(countdownText, Format("{0:F0}", countdownTime));
    co_await Seconds(1);
    countdownTime -= 1;
  }
  SetText(countdownText, "Go!");
  co_await Seconds(1);
  SetText(countdownText, "");
  raceStarted = true;
}

void RaceManager::OnFrame() {
  if (!raceStarted || raceFinished || !playerTracker || playerTracker->lap < totalLaps) return;
  // Set before EndRace, so later frames return at the test above and do not finish the race again.
  raceFinished = true;
  EndRace();
}

void RaceManager::EndRace() {
  // An opponent that had already driven all the laps finished first, so it stands ahead of the player.
  std::vector<RaceEntry> ahead, rest;
  for (const Ref<ComputerDriver>& car : aiCars) {
    if (!car) continue;
    (car->lap >= totalLaps ? ahead : rest).push_back({car->object->name, car->lap});
  }
  // The stable sort settles ties by this order: with totalLaps 3, an opponent on 3 laps stays
  // before the player's 3.
  std::vector<RaceEntry> entries = ahead;
  entries.push_back({kPlayerName, playerTracker ? playerTracker->lap : 0});
  entries.insert(entries.end(), rest.begin(), rest.end());
  const std::vector<RaceEntry> ranked = RankEntries(entries);
  finalRank = PlayerRank(ranked);
  Log::Info("🏁 Race Finished!");
  Log::Info(Format("Your Rank: {0}/{1}", finalRank, int(ranked.size())));
  onFinished(finalRank, int(ranked.size()));
}

}  // namespace Tovra
