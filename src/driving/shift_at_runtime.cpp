/*
 * Sets the starting look and then flips it each time the timer fills, switching itself off when
 * the scene has no DayNight.
 */
#include "driving/shift_at_runtime.h"

#include "platform/scene/scene.h"

namespace Tovra {

void ShiftAtRuntime::OnStart() {
  if (!dayNight) dayNight = Find<DayNight>();
  if (!dayNight) {
    Log::Warning("ShiftAtRuntime: کامپوننت روز و شب در صحنه پیدا نشد.");
    SetEnabled(false);
    return;
  }
  dayNight->night = startWithNight;
  dayNight->ApplyLook();
  timer = 0;
}

void ShiftAtRuntime::OnFrame() {
  if (!dayNight) return;
  timer += Time::Delta();
  if (timer >= switchIntervalSeconds) {
    // Counting restarts from zero: with an interval of 300, a frame that reaches 300.02 flips the
    // look and drops the 0.02.
    timer = 0;
    dayNight->night = !dayNight->night;
    dayNight->ApplyLook();
  }
}

}  // namespace Tovra
