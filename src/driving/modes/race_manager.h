// Runs a lap race: the countdown, the start, and the finish once the player has driven the set number of laps.
#pragma once

#include "driving/modes/player_waypoint_tracker.h"
#include "platform/ui/label.h"
#include "platform/vehicle/computer_driver.h"

namespace Tovra {

struct RaceEntry {
  std::string name;
  int value = 0;  // laps, or waypoints passed
};

// Sorted by value, most first; equal values keep their order.
std::vector<RaceEntry> RankEntries(std::vector<RaceEntry> entries);
// 1 for the first; 0 when the player is not listed.
int PlayerRank(const std::vector<RaceEntry>& ranked);

class RaceManager : public Component {
 public:
  static constexpr const char* kPlayerName = "Player";

  std::vector<Ref<ComputerDriver>> aiCars;
  Ref<PlayerWaypointTracker> playerTracker;
  int totalLaps = 1;
  bool raceStarted = false;
  bool raceFinished = false;
  Ref<Label> countdownText;
  float countdownTime = 5;  // s

  // Heard once, at the finish, with the player's final place and the number of cars.
  Event<int, int> onFinished;
  int finalRank = 0;

  void OnStart() override { Start(Countdown()); }
  void OnFrame() override;
  void EndRace();

 private:
  Routine Countdown();
};

}  // namespace Tovra
