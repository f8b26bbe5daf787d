// A piece of behaviour on a scene object, and the calls that the engine makes to it.
#pragma once

#include <functional>

#include "platform/core/ref.h"
#include "platform/scene/routine.h"

namespace Tovra {

class Collider;
class Object;
struct Collision;
struct PointerEvent;

class Component : public Tracked {
 public:
  Object* object = nullptr;  // the owner; set before any call below

  bool IsEnabled() const { return enabled; }
  void SetEnabled(bool on);
  // Enabled, on an object that is shown.
  bool IsActive() const;

  // Does nothing unless the component is active.
  RoutineHandle Start(Routine routine);
  // Like Start, but the routine lasts as long as the component: while the component is disabled or hidden it waits,
  // and it goes on once the component is active again.
  RoutineHandle StartLasting(Routine routine);
  // Runs `action` after some game time.
  RoutineHandle After(float seconds, std::function<void()> action);
  void StopAllRoutines();

  // Once, when its object is first shown; by then the whole tree that it came with is built and wired.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  // Once, before its first frame.
  virtual void OnStart() {}
  virtual void OnPhysicsStep() { unusedCalls |= kPhysicsStep; }
  virtual void OnFrame() { unusedCalls |= kFrame; }
  virtual void OnAfterFrame() { unusedCalls |= kAfterFrame; }
  virtual void OnDisable() {}
  // Only if it was created.
  virtual void OnDestroy() {}

  virtual void OnFocus(bool /*focused*/) {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}

  // Heard on the object of a body, or of a collider that has none.
  virtual void OnCollision(const Collision& /*collision*/) {}
  // Heard on the trigger's object and on the object of the body that crosses it.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  // Heard on the object of a widget that takes the pointer.
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}

 private:
  friend class World;
  // A default per-frame call notes that it is unused, so that it is not made again.
  enum Call : uint8_t { kPhysicsStep = 1, kFrame = 2, kAfterFrame = 4 };

  uint8_t unusedCalls = 0;
  bool enabled = true;
  bool dormant = true;  // its tree is still being built
  bool created = false;
  bool running = false;  // between OnEnable and OnDisable
  bool started = false;
  bool doomed = false;
  bool hasRoutines = false;
};

}  // namespace Tovra
