// State that lasts for one run of the game. Use it in place of a static variable, so that several games can run
// one after another in a process.
#pragma once

namespace Tovra {

void AtGameEnd(void (*cleanUp)());
// Destroys every per-game state, newest first.
void EndGameState();

template <class T>
T& PerGame() {
  static T* state = nullptr;
  if (!state) {
    state = new T();
    AtGameEnd([] {
      delete state;
      state = nullptr;
    });
  }
  return *state;
}

}  // namespace Tovra
