// The game's one record of slow motion. Each effect that slows time holds a SlowMotion while it runs; when the
// last of them ends, however they overlapped, the game is back at the time scale and physics step from before
// the first. An effect cut short, because its routine ends with its scene, restores time all the same.
#pragma once

#include "platform/core/time.h"

namespace Tovra {

class SlowMotion {
 public:
  // `physicsStep` is the step while it runs.
  SlowMotion(float timeScale, float physicsStep);
  SlowMotion(const SlowMotion&) = delete;
  SlowMotion& operator=(const SlowMotion&) = delete;
  ~SlowMotion() { End(); }

  // Sets the recorded normal time back; later calls do nothing.
  void End();

  static int Running();

 private:
  bool running = true;
};

}  // namespace Tovra
