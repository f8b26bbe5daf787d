/*
 * Runs a state machine whose conditions read floats, bools and triggers held in maps by integer
 * id. Parameter turns a name into its index in a shared table, so entries there must never be
 * removed or reordered. Each Update takes at most one transition.
 */
#include "platform/animation/animator.h"

#include "platform/core/time.h"

namespace Tovra {
namespace {

template <class T>
T Read(const std::map<Animator::Id, T>& values, Animator::Id id) {
  // A parameter that was never set reads as zero or false, and reading adds no entry.
  const auto found = values.find(id);
  return found == values.end() ? T{} : found->second;
}

// Names are the same for every game, so one table serves all.
std::vector<std::string>& Names() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

Animator::Id Animator::Parameter(std::string_view name) {
  std::vector<std::string>& names = Names();
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return Id(i);
  }
  names.emplace_back(name);
  return Id(names.size() - 1);
}

void Animator::SetFloat(Id id, float value, float dampTime, float seconds) {
  const float now = GetFloat(id);
  if (dampTime <= 0) {
    floats[id] = value;
    return;
  }
  // Exponential damping gives the same result however the time is cut into frames. From 0 towards
  // 10, with `seconds` equal to `dampTime`, it gives 10 * (1 - 1/e), about 6.3.
  floats[id] = now + (value - now) * (1 - std::exp(-seconds / dampTime));
}

float Animator::GetFloat(Id id) const { return Read(floats, id); }
bool Animator::GetBool(Id id) const { return Read(bools, id); }
bool Animator::GetTrigger(Id id) const { return Read(triggers, id); }

void Animator::OnEnable() {
  // Only the first enabling sets the start state; a later one carries on where it was.
  if (state.empty()) state = startState;
}

void Animator::OnFrame() { Update(Time::Delta()); }

void Animator::Update(float seconds) {
  stateTime += seconds;
  for (const Transition& transition : transitions) {
    if (transition.to == state || (!transition.from.empty() && transition.from != state)) continue;
    if (transition.trigger >= 0 && !GetTrigger(transition.trigger)) continue;
    if (transition.when && !transition.when(*this)) continue;
    // Consumed only once the other conditions hold, so a trigger that no transition could use
    // stays set for later frames.
    if (transition.trigger >= 0) ResetTrigger(transition.trigger);
    previous = state;
    state = transition.to;
    stateTime = 0;
    break;
  }
}

}  // namespace Tovra
