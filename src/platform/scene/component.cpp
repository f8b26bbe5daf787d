/*
 * Starts and stops a component's routines through the World's scheduler, which knows them by their
 * owner.
 */
#include "platform/scene/component.h"

#include "platform/scene/private/world.h"

namespace Tovra {
namespace {

// Both parameters are taken by value: the coroutine outlives the call to After, so a reference
// would dangle.
Routine RunLater(float seconds, std::function<void()> action) {
  co_await Seconds(seconds);
  action();
}

}  // namespace

void Component::SetEnabled(bool on) {
  enabled = on;
  World::Get().Refresh(*this);
}

bool Component::IsActive() const { return enabled && !doomed && object->IsShown(); }

RoutineHandle Component::Start(Routine routine) {
  if (!IsActive()) return {};
  // Stays set when routines end by themselves, so it means only that some may be left to stop.
  hasRoutines = true;
  return World::Get().scheduler.Start(*this, std::move(routine));
}

RoutineHandle Component::StartLasting(Routine routine) {
  if (!IsActive()) return {};
  hasRoutines = true;
  return World::Get().scheduler.Start(*this, std::move(routine), Scheduler::Lasting::Yes);
}

RoutineHandle Component::After(float seconds, std::function<void()> action) {
  return Start(RunLater(seconds, std::move(action)));
}

void Component::StopAllRoutines() {
  if (std::exchange(hasRoutines, false)) World::Get().scheduler.StopAll(*this);
}

}  // namespace Tovra
