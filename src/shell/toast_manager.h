// Short messages for the player, and the scene buttons' link opener.
#pragma once

#include "platform/scene/scene.h"

namespace Tovra {

class ToastManager : public Component {
 public:
  static void ShowToast(const std::string& message);
  static void ShowUserReportSentToast() { ShowToast("گزارش کاربر ارسال شد"); }
};

class OpenURL : public Component {
 public:
  static void OpenURL_(const std::string& url);
};

// A developer's panel of shortcuts that switches itself off in the game.
class TestHelper : public Component {
 public:
  Ref<Object> addDiamondsButton, addCoinsButton, addGreenCoinsButton;

  void OnStart() override { object->SetActive(false); }
};

}  // namespace Tovra
