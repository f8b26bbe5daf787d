// The list of the day's missions with their progress, and the coin balance beside it.
#pragma once

#include "missions/mission.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

namespace Tovra {

// One row of the list.
class MissionUI : public Component {
 public:
  Ref<Label> descriptionText, rewardText;
  Ref<Slider> progressBar;
  Ref<Object> completeIcon;

  void Setup(const Mission& mission);
};

class UIManager : public Component {
 public:
  // The newest panel; none of them removes itself.
  static inline Ref<UIManager> Instance;

  Ref<Widget> missionParent;
  Template missionRowTemplate;
  Ref<Label> coinText;

  void RefreshMissionUI();
  // Only writes the message to the log.
  void ShowPopup(const std::string& message);

  void OnCreate() override { Instance = this; }
};

}  // namespace Tovra
