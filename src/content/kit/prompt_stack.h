// Lets only the first of its shown children be seen, so that prompts which open together come one at a time.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/per_game.h"
#include "platform/core/ref.h"
#include "platform/ui/widget.h"

namespace Tovra {

// The order in which the garage's start-up prompts are seen; whoever adds a prompt gives its place. The result of
// the drive the player has just come back from is seen before anything else.
enum class PromptRank {
  DriveResult,
  FirstRun,
  Registration,
  AdConsent,
  Update,
  DailyReward,
  Follow,
  FollowReward,
  Rate,
  Unranked,  // after all the others
};

// Asked by both the shell's follow prompt and the follow rewards.
inline constexpr const char* kAsksToFollow = "to follow the game's pages";

// Whether a prompt that the player has closed may open by itself again before the game is started anew.
enum class Reopens {
  NextStart,  // it waits on its rail: what it asks for was put off
  EachTime,   // each opening has news of its own
};

class PromptStack : public WidgetOf<PromptStack> {
 public:
  // The prompt is one of the stack's children; among those shown together the lowest rank is seen, and prompts
  // of the same rank in the order they were added.
  void Rank(Widget& prompt, PromptRank rank, Reopens reopens = Reopens::NextStart) {
    ranks.push_back({prompt.object, rank, reopens});
  }
  // Of the prompts that ask the same thing of the player, a start shows only the first in rank; the others keep
  // their own rules for the starts that follow.
  void AskTheSame(Widget& prompt, std::string what) {
    for (Ranked& entry : ranks) {
      if (entry.prompt == prompt.object) entry.asks = std::move(what);
    }
  }

  void OnAfterFrame() override {
    // The prompts open by themselves as the scene starts; those that the player closed in this run stay closed.
    if (!std::exchange(opened, true)) {
      std::set<std::string> asked;
      for (Widget* prompt : RankedShownChildren()) {
        const std::string& asks = Entry(*prompt).asks;
        if (ClosedInThisRun().contains(prompt->object->name) || (!asks.empty() && !asked.insert(asks).second)) {
          prompt->object->SetActive(false);
        }
      }
    }
    std::vector<Widget*> shown = RankedShownChildren();
    bool waits = false;
    for (Widget* prompt : shown) {
      prompt->opacity = waits ? 0 : 1;
      prompt->ignoresPointer = std::exchange(waits, true);
    }
    Object* front = shown.empty() ? nullptr : shown.front()->object;
    if (front == inFront.Get()) return;
    // The prompt that was in front and is no longer shown is one that the player has seen and closed.
    if (inFront && std::ranges::find(shown, inFront->Get<Widget>()) == shown.end() &&
        Entry(*inFront->Get<Widget>()).reopens == Reopens::NextStart) {
      ClosedInThisRun().insert(inFront->name);
    }
    // Tells whoever reads the log which prompt the player is looking at.
    Log::Info(front ? "Prompt in front: " + front->name : std::string("No prompt is open."));
    inFront = front;
  }

 private:
  struct Ranked {
    Ref<Object> prompt;
    PromptRank rank = PromptRank::Unranked;
    Reopens reopens = Reopens::NextStart;
    std::string asks;
  };
  struct Closed {
    std::set<std::string> names;
  };

  static std::set<std::string>& ClosedInThisRun() { return PerGame<Closed>().names; }

  std::vector<Widget*> RankedShownChildren() {
    std::vector<Widget*> shown = ShownChildren();
    std::ranges::stable_sort(shown, {}, [this](Widget* prompt) { return Entry(*prompt).rank; });
    return shown;
  }

  Ranked Entry(const Widget& prompt) const {
    for (const Ranked& entry : ranks) {
      if (entry.prompt == prompt.object) return entry;
    }
    return {};
  }

  std::vector<Ranked> ranks;
  Ref<Object> inFront;
  bool opened = false;
};

}  // namespace Tovra
