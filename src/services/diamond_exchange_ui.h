// The panel that turns diamonds into coins at the experience manager's rate.
#pragma once

#include "platform/ui/ui.h"

namespace Tovra {

class DiamondExchangeUI : public Component {
 public:
  static constexpr Color kSuccess{1, 0.92156863F, 0.015686275F, 1};
  static constexpr Color kError{1, 0, 0, 1};

  Ref<Label> diamondText, rateText, messageText;
  Ref<TextField> diamondInput;
  Ref<Button> convertButton, convertAllButton;

  void RefreshUI();
  void ConvertSome();
  void ConvertAll();

  void OnEnable() override;
  void OnFrame() override;

 private:
  void ShowMessage(const std::string& text, Color color);
  void Converted(const std::string& text);
};

}  // namespace Tovra
