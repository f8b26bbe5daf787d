// A state machine of animation states driven by named parameters: floats (which may be damped towards a value),
// bools and triggers. Transitions are tried in order each frame; a transition on a trigger consumes it. What a
// state looks like is for the figure that reads `State()` and the parameters.
#pragma once

#include <map>

#include "platform/scene/object.h"

namespace Tovra {

class Animator : public Component {
 public:
  // A parameter's name, interned once, so that frame code looks nothing up by text.
  using Id = int;
  static Id Parameter(std::string_view name);

  struct Transition {
    std::string from;  // empty: from any other state
    std::string to;
    std::function<bool(const Animator&)> when;
    Id trigger = -1;  // also needs this trigger, and consumes it
  };

  std::string startState;
  std::vector<Transition> transitions;

  void SetFloat(Id id, float value) { floats[id] = value; }
  // Moves towards the value, reaching about two thirds of the way in `dampTime`.
  void SetFloat(Id id, float value, float dampTime, float seconds);
  void SetBool(Id id, bool value) { bools[id] = value; }
  void SetTrigger(Id id) { triggers[id] = true; }
  void ResetTrigger(Id id) { triggers[id] = false; }
  float GetFloat(Id id) const;
  bool GetBool(Id id) const;
  bool GetTrigger(Id id) const;

  const std::string& State() const { return state; }
  // Game seconds in the present state, and in the one before it when it was left.
  float StateTime() const { return stateTime; }
  const std::string& PreviousState() const { return previous; }

  void OnEnable() override;
  void OnFrame() override;
  // Applies the transitions once, without time passing; for a figure that must be right at once.
  void Update(float seconds);

 private:
  std::map<Id, float> floats;
  std::map<Id, bool> bools, triggers;
  std::string state, previous;
  float stateTime = 0;
};

}  // namespace Tovra
