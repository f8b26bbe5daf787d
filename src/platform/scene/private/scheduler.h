// Keeps the started routines and resumes those whose wait is over.
#pragma once

#include <optional>
#include <vector>

#include "platform/scene/routine.h"

namespace Tovra {

class Component;

struct RoutineTask {
  const Component* owner = nullptr;
  bool lasting = false;  // waits while its owner is inactive, instead of ending
  std::optional<Routine> root;
  std::vector<Routine::Frame> stack;  // the root and the routines it awaits, innermost last
  std::optional<Wait> wait;
  uint64_t waitingSince = 0;  // frame
  bool executing = false;
  bool ended = false;

  void End();
};

class Scheduler {
 public:
  enum class Lasting : uint8_t { No, Yes };

  RoutineHandle Start(const Component& owner, Routine routine, Lasting lasting = Lasting::No);
  // With `keepLasting`, the owner's lasting routines go on.
  void StopAll(const Component& owner, bool keepLasting = false);
  void BeginFrame();
  void Resume(Wait::Phase phase);

 private:
  void Advance(RoutineTask& task) const;

  std::vector<std::shared_ptr<RoutineTask>> tasks;
  uint64_t frame = 0;
};

}  // namespace Tovra
