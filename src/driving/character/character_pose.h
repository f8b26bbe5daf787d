// Poses the character's jointed figure from its animation state machine: standing, walking, running, in the air and
// sitting, with a short blend between them. A seated driver holds the steering wheel.
#pragma once

#include "platform/animation/animator.h"

namespace Tovra::Character {

class CharacterPose : public Component {
 public:
  static constexpr const char* kIdle = "Idle";
  static constexpr const char* kMove = "Move";
  static constexpr const char* kAir = "Air";
  static constexpr const char* kSit = "Sit";

  // Each joint turns about its own X axis; the hips also move down to sit.
  Ref<Object> hips, spine, head;
  Ref<Object> leftThigh, leftShin, rightThigh, rightShin;
  Ref<Object> leftUpperArm, leftForearm, rightUpperArm, rightForearm;
  bool seatedDriver = false;
  float hipHeight = 0.95F;   // m above the feet when standing
  float sittingDrop = 0.5F;  // m the hips go down to sit on the ground
  float blendRate = 12;      // of the remaining angle a second

  void OnCreate() override;
  void OnFrame() override;

  // The states and transitions that this figure understands.
  static void Configure(Animator& animator);

 private:
  struct Angles {
    float drop = 0, lean = 0, nod = 0;
    std::array<float, 2> thigh{}, shin{}, arm{}, forearm{};
  };
  Angles Target() const;
  void Apply(const Angles& pose);

  Ref<Animator> animator;
  Angles shown;
  float stride = 0;  // radians of the walking cycle
};

}  // namespace Tovra::Character
