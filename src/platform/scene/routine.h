// Timed routines: coroutines that belong to a component, run at once up to their first wait, and end when that
// component is disabled, hidden or destroyed; a lasting one waits while its component is disabled or hidden, and ends
// only when it is destroyed. Ending one runs the destructors of its locals.
//
// g++ 12 miscompiles some coroutines silently. A routine takes its parameters by value and is never a capturing
// lambda; `co_await` never stands in a condition; and an aggregate, a lambda or the result of ?: is given a name
// before the `co_await` expression that uses it.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace Tovra {

struct RoutineTask;

// Awaiting a routine runs it to its end before the caller goes on.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    static std::suspend_always initial_suspend() { return {}; }
    static std::suspend_always final_suspend() noexcept { return {}; }
    static void return_void() {}
    static void unhandled_exception() { std::terminate(); }
  };
  using Frame = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
  ~Routine() {
    if (frame) frame.destroy();
  }

  static bool await_ready() { return false; }
  void await_suspend(Frame caller) const { RunOn(*caller.promise().task); }
  static void await_resume() {}

 private:
  friend class Scheduler;
  explicit Routine(Frame frame) : frame(frame) {}
  void RunOn(RoutineTask& task) const;

  Frame frame;
};

struct Wait {
  enum class Phase { Frame, PhysicsStep, EndOfFrame };
  Phase phase = Phase::Frame;
  double gameTime = 0;  // not before this moment
  double realTime = 0;

  static bool await_ready() { return false; }
  void await_suspend(Routine::Frame frame) const;
  static void await_resume() {}
};

// The two timed waits last at least one frame.
Wait Seconds(float gameSeconds);
Wait RealSeconds(float realSeconds);
inline Wait NextFrame() { return {}; }
inline Wait NextPhysicsStep() { return {Wait::Phase::PhysicsStep}; }
inline Wait EndOfFrame() { return {Wait::Phase::EndOfFrame}; }

// A started routine; true while it runs.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task(std::move(task)) {}

  explicit operator bool() const;
  void Stop() const;

 private:
  std::weak_ptr<RoutineTask> task;
};

}  // namespace Tovra
