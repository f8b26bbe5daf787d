// Shows the first-run panel on the first start of the hub only.
#pragma once

#include "platform/scene/scene.h"

namespace Tovra {

class FirstTimeChecker : public Component {
 public:
  static constexpr const char* kKey = "PLAYER_FIRST_TIME";
  Ref<Object> firstTimePanel;

  void OnStart() override;
};

}  // namespace Tovra
