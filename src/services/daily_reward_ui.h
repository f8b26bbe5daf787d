// The daily reward's panel: today's reward and its claim button, or the panel that says it was taken.
#pragma once

#include "platform/ui/ui.h"

namespace Tovra {

struct RewardData {
  int coins = 0;
  int xp = 0;
  int diamonds = 0;
};

class DailyRewardUI : public Component {
 public:
  Ref<Object> panel, panel2;
  Ref<Label> streakText, coinText, xpText, diamondText;
  Ref<Button> claimButton;
  std::vector<RewardData> rewards;  // the schedule, one entry a day; never empty
  Ref<Object> allRewardsDoneObject;

  void RefreshUI();
  // Today's entry of the schedule, which repeats after its last day.
  static RewardData RewardFor(const std::vector<RewardData>& schedule, int streak);

  void OnStart() override { RefreshUI(); }

 private:
  void ShowReward(int streak, const RewardData& reward);
  void Claim();
};

}  // namespace Tovra
