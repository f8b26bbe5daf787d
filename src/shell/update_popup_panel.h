// The what's-new panel of an update, shown until the player closes it once.
#pragma once

#include "platform/ui/button.h"

namespace Tovra {

class UpdatePopupPanel : public Component {
 public:
  Ref<Object> updatePanel;
  Ref<Button> closeButton, confirmButton;
  std::string updateVersionKey = "Tovra_Update_1_1_Shown";

  void CloseAndSave();
  void ResetUpdatePopupForTest();

  void OnStart() override;
};

}  // namespace Tovra
