/*
 * Keeps one record of normal time per game: constructing a SlowMotion counts it and slows the
 * clock, and ending it writes the recorded values back.
 */
#include "driving/slow_motion.h"

#include <algorithm>

namespace Tovra {
namespace {

struct SlowMotionRecord {
  float normalScale = 1;
  float normalStep = 0.02F;
  int running = 0;
};

}  // namespace

SlowMotion::SlowMotion(float timeScale, float physicsStep) {
  SlowMotionRecord& record = PerGame<SlowMotionRecord>();
  // Only the first of overlapping effects records; a later one would store the slowed scale as the
  // normal one.
  if (record.running == 0) {
    record.normalScale = Time::Scale();
    record.normalStep = Time::PhysicsStep();
  }
  ++record.running;
  Time::SetScale(timeScale);
  Time::SetPhysicsStep(physicsStep);
}

void SlowMotion::End() {
  // The destructor calls End too, so this flag keeps one effect from lowering the count twice.
  if (!running) return;
  running = false;
  SlowMotionRecord& record = PerGame<SlowMotionRecord>();
  Time::SetScale(record.normalScale);
  Time::SetPhysicsStep(record.normalStep);
  record.running = std::max(record.running - 1, 0);
}

int SlowMotion::Running() { return PerGame<SlowMotionRecord>().running; }

}  // namespace Tovra
