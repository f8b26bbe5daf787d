// Game time and real time, in seconds. Game time follows the time scale; real time does not.
#pragma once

#include <cstdint>

#include "platform/core/per_game.h"

namespace Tovra {

// Advanced by the engine once a frame.
struct FrameClock {
  double now = 0;
  double realNow = 0;
  float delta = 0;
  float realDelta = 0;
  float scale = 1;
  float physicsStep = 0.02F;
};

namespace Time {
inline double Now() { return PerGame<FrameClock>().now; }
inline double RealNow() { return PerGame<FrameClock>().realNow; }
// The frame's game time; inside a physics step, the step's length.
inline float Delta() { return PerGame<FrameClock>().delta; }
inline float RealDelta() { return PerGame<FrameClock>().realDelta; }
inline float Scale() { return PerGame<FrameClock>().scale; }
inline void SetScale(float scale) { PerGame<FrameClock>().scale = scale > 0 ? scale : 0; }
inline float PhysicsStep() { return PerGame<FrameClock>().physicsStep; }
inline void SetPhysicsStep(float step) { PerGame<FrameClock>().physicsStep = step > 0.001F ? step : 0.001F; }
}  // namespace Time

}  // namespace Tovra
