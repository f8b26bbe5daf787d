// Lets only the first of its shown children be seen, so that prompts which open together come one at a time.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/ui/widget.h"

namespace Tovra {

// The order in which the garage's start-up prompts are seen; whoever adds a prompt gives its place.
enum class PromptRank {
  FirstRun,
  Registration,
  AdConsent,
  Update,
  DailyReward,
  Follow,
  FollowReward,
  Rate,
  DriveResult,
  Unranked,  // after all the others
};

class PromptStack : public WidgetOf<PromptStack> {
 public:
  // The prompt is one of the stack's children; among those shown together the lowest rank is seen, and prompts
  // of the same rank in the order they were added.
  void Rank(Widget& prompt, PromptRank rank) { ranks.emplace_back(prompt.object, rank); }

  void OnAfterFrame() override {
    std::vector<Widget*> shown = ShownChildren();
    std::ranges::stable_sort(shown, {}, [this](Widget* prompt) { return RankOf(*prompt); });
    bool waits = false;
    for (Widget* prompt : shown) {
      prompt->opacity = waits ? 0 : 1;
      prompt->ignoresPointer = std::exchange(waits, true);
    }
    Object* front = shown.empty() ? nullptr : shown.front()->object;
    if (front == inFront.Get()) return;
    // Tells whoever reads the log which prompt the player is looking at.
    Log::Info(front ? "Prompt in front: " + front->name : std::string("No prompt is open."));
    inFront = front;
  }

 private:
  PromptRank RankOf(const Widget& prompt) const {
    for (const auto& [object, rank] : ranks) {
      if (object == prompt.object) return rank;
    }
    return PromptRank::Unranked;
  }

  std::vector<std::pair<Ref<Object>, PromptRank>> ranks;
  Ref<Object> inFront;
};

}  // namespace Tovra
