// The garage's panel with the last drive's result, shown once when the player comes back.
#pragma once

#include "driving/drive_record.h"
#include "platform/ui/label.h"

namespace Tovra {

class GarageResultDisplay : public Component {
 public:
  Ref<Object> resultPanel;
  Ref<Label> totalDriftText, bestDriftText, crashText, xpText, coinsText, bonusText;
  std::string garageSceneName = "Garage";
  bool clearResultAfterShowing = true;

  void ClosePanel() { HidePanel(); }
  void HidePanel() { SetActive(resultPanel, false); }
  void ClearResultData() { DriveRecord::Clear(); }

  void OnStart() override;
};

}  // namespace Tovra
