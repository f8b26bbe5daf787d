// Carries mission progress from wherever it happens to the daily missions. A report that nobody hears is dropped.
#pragma once

#include "platform/core/event.h"

namespace Tovra {

// Saved missions hold these numbers.
enum class MissionType {
  Distance = 0,
  DriftCount = 1,
  ReachSpeed = 2,
  BuyPart = 3,
  DeliverOrder = 4,
  TimeChallenge = 5
};

struct EventManager {
  static inline Event<MissionType, int> OnProgress;

  static void ReportProgress(MissionType type, int value) { OnProgress(type, value); }
};

}  // namespace Tovra
