// The list of the scene's achievements with their rewards, progress and done state, filtered three ways.
#pragma once

#include "platform/ui/ui.h"
#include "shell/achievement_data.h"

namespace Tovra {

// One row of the list.
class AchievementItemUI : public Component {
 public:
  Ref<Image> icon;
  Ref<Label> titleText, descText, rewardText;
  Ref<Slider> progressSlider;
  Ref<Label> progressText;
  Ref<Image> doneOverlay;
  Ref<Label> doneText;

  void Setup(const AchievementData& data, bool isDone, float progress, int currentCount);
  static std::string RewardLine(const AchievementData& data);
};

class AchievementUI : public Component {
 public:
  enum class FilterMode { All = 0, Done = 1, Pending = 2 };

  Ref<Object> panel;
  Ref<Object> contentParent;
  Template achievementItemTemplate;
  Ref<Button> closeButton, showAllButton, showDoneButton, showPendingButton;

  std::vector<Ref<AchievementItemUI>> spawnedItems;
  FilterMode currentFilter = FilterMode::All;

  // Bound to the button that opens the list.
  void OpenPanel();
  void ClosePanel() { SetActive(panel, false); }
  void SetFilter(FilterMode mode);
  void BuildList();

  void OnStart() override;
};

}  // namespace Tovra
