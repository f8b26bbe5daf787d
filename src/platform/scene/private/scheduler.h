// Keeps the started routines and resumes those whose wait is over.
#pragma once

#include <optional>
#include <vector>

#include "platform/scene/routine.h"

namespace Tovra {

class Component;

struct RoutineTask {
  const Component* owner = nullptr;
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
  RoutineHandle Start(const Component& owner, Routine routine);
  void StopAll(const Component& owner);
  void BeginFrame();
  void Resume(Wait::Phase phase);

 private:
  void Advance(RoutineTask& task) const;

  std::vector<std::shared_ptr<RoutineTask>> tasks;
  uint64_t frame = 0;
};

}  // namespace Tovra
