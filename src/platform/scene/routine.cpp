/*
 * Drives each started routine as a stack of coroutine frames. Advance resumes the innermost frame
 * until the task has a Wait, has ended or has no frames left; awaiting a Wait stores it in the
 * task, while awaiting a Routine pushes another frame. Start advances a task at once, and Resume
 * does so later when phase and time fit.
 */
#include "platform/scene/routine.h"

#include "platform/core/time.h"
#include "platform/scene/component.h"
#include "platform/scene/private/scheduler.h"

namespace Tovra {
namespace {
// Frame lengths are single precision; without this a wait of whole frames would run one frame over.
constexpr double kTolerance = 1e-5;
}  // namespace

// Each frame on the stack knows the task, so a wait in a nested routine suspends the whole chain.
void Routine::RunOn(RoutineTask& task) const {
  frame.promise().task = &task;
  task.stack.push_back(frame);
}

void Wait::await_suspend(Routine::Frame frame) const { frame.promise().task->wait = *this; }

// Asked for 0.5 at time 10, the wait is over from 10.49999 on.
Wait Seconds(float gameSeconds) { return {.gameTime = Time::Now() + gameSeconds - kTolerance}; }
Wait RealSeconds(float realSeconds) { return {.realTime = Time::RealNow() + realSeconds - kTolerance}; }

RoutineHandle::operator bool() const {
  const auto running = task.lock();
  return running && !running->ended;
}

void RoutineHandle::Stop() const {
  if (const auto running = task.lock()) running->End();
}

void RoutineTask::End() {
  ended = true;
  // A routine that stops itself is destroyed once it has suspended.
  if (executing || !root) return;
  // The frame is destroyed when `finished` goes out of scope, after `root` is empty. A destructor
  // of a routine's local that calls End again therefore returns early.
  const Routine finished = std::move(*root);
  root.reset();
}

RoutineHandle Scheduler::Start(const Component& owner, Routine routine, Lasting lasting) {
  const auto task = std::make_shared<RoutineTask>();
  task->owner = &owner;
  task->lasting = lasting == Lasting::Yes;
  task->root.emplace(std::move(routine)).RunOn(*task);
  // Listed before its first run, so that StopAll can reach it from inside that run.
  tasks.push_back(task);
  Advance(*task);
  return RoutineHandle(task);
}

void Scheduler::StopAll(const Component& owner, bool keepLasting) {
  // By index, because End runs destructors that may start routines and grow the list.
  for (size_t i = 0; i < tasks.size(); ++i) {
    if (tasks[i]->owner == &owner && !(keepLasting && tasks[i]->lasting)) tasks[i]->End();
  }
}

void Scheduler::BeginFrame() {
  ++frame;
  // The one place where tasks leave the list, which keeps the indexes of the other loops valid.
  std::erase_if(tasks, [](const auto& task) { return task->ended; });
}

void Scheduler::Resume(Wait::Phase phase) {
  // The count is fixed first, so routines started during this pass are not resumed in it.
  for (size_t i = 0, count = tasks.size(); i < count; ++i) {
    RoutineTask& task = *tasks[i];
    if (task.ended || task.wait->phase != phase || (task.lasting && !task.owner->IsActive())) continue;
    // A frame wait begun in this frame has to see the next one; the other phases have no such
    // limit.
    if (phase == Wait::Phase::Frame && task.waitingSince == frame) continue;
    if (Time::Now() >= task.wait->gameTime && Time::RealNow() >= task.wait->realTime) Advance(task);
  }
}

void Scheduler::Advance(RoutineTask& task) const {
  task.executing = true;
  task.wait.reset();
  while (!task.wait && !task.ended && !task.stack.empty()) {
    const Routine::Frame innermost = task.stack.back();
    innermost.resume();
    // A finished frame gives way to its caller, which resumes in the next turn of the loop without
    // a wait between.
    if (innermost.done()) task.stack.pop_back();
  }
  // Cleared before End, which would otherwise leave a routine that stopped itself undestroyed.
  task.executing = false;
  task.waitingSince = frame;
  if (task.ended || task.stack.empty()) task.End();
}

}  // namespace Tovra
