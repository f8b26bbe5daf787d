// A seeded player who presses whatever is on offer: taps, typing, sliders, driving keys, Escape, restarts and the
// calendar. After every act it holds the game to what must always be true, and it finds its way back to a calm
// garage whenever asked, in a bounded number of presses.
#pragma once

#include "platform/core/random.h"
#include "support/player.h"

namespace Tovra {

// Objects and components alive in the world.
struct Census {
  size_t objects = 0, components = 0;
  int run = 0;  // how many restarts came before
};
Census TakeCensus();

// The widgets that a finger could press now: shown, usable and uncovered at their centre.
std::vector<Widget*> Reachable();

class Monkey {
 public:
  Monkey(Player& player, uint64_t seed);

  // One random act, and the checks after it. False once the test has failed.
  bool Act();
  // Escape and loading only, until the garage shows with nothing in front of it; fails the test when it does not.
  bool GoHome();

  // Game seconds played, over restarts.
  double played = 0;
  // Taken at each freshly built garage, once it is calm.
  std::vector<Census> censuses;
  std::set<std::string> scenesSeen;
  int taps = 0, restarts = 0, days = 0, drives = 0;
  // Off for a store that starts out with hostile values.
  bool checksBalances = true;
  bool restartsGame = true;

 private:
  void TapSomething();
  void Drive();
  void Restart();
  void Frames(int count);
  bool Check(const std::string& after);

  Player& player;
  RandomSource random;
  Tracked subscriber;
  bool freshGarage = true;
};

}  // namespace Tovra
