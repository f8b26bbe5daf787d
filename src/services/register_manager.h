// The registration panel: a name and a phone number sent once to the game server, which gives the player an id.
#pragma once

#include "platform/ui/ui.h"

namespace Tovra {

class RegisterManager : public Component {
 public:
  Ref<Object> registerPanel;
  Ref<TextField> nameInput, phoneInput;
  Ref<Button> registerButton;
  Ref<Label> messageText;
  std::string url;
  bool isRegistering = false;

  RegisterManager();

  void Register();
  void ShowMessage(const std::string& message);
  Routine SendRegister(std::string name, std::string phone);

  void OnStart() override;
};

// A label with the stored name, or "Guest".
class PlayerNameUI : public Component {
 public:
  Ref<Label> playerNameText;

  void ShowStoredName();
  void OnStart() override { ShowStoredName(); }
};

// The length of a text as the registration counts it, in UTF-16 units.
size_t Utf16Length(std::string_view text);

}  // namespace Tovra
