/*
 * Keeps a stack of clean-ups and empties it newest first.
 */
#include "platform/core/per_game.h"

#include <vector>

namespace Tovra {
namespace {
std::vector<void (*)()> cleanUps;
}

void AtGameEnd(void (*cleanUp)()) { cleanUps.push_back(cleanUp); }

void EndGameState() {
  while (!cleanUps.empty()) {
    const auto cleanUp = cleanUps.back();
    // Popped before the call, so a clean-up may register another.
    cleanUps.pop_back();
    cleanUp();
  }
}

}  // namespace Tovra
