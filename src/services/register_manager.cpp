/*
 * Registers the player with the game server and keeps the accepted identity in the preferences.
 * Register checks the fields and starts SendRegister, which posts an id, name and phone number and
 * stores the three when the server accepts them. The stored id marks the player as registered:
 * while it exists, OnStart keeps the panel hidden.
 */
#include "services/register_manager.h"

#include "platform/core/random.h"
#include "platform/storage/prefs.h"
#include "services/game_server.h"
#include "services/player_profile.h"
#include "services/profile_prefs.h"

namespace Tovra {

// Characters above 0xFFFF take a surrogate pair and count as 2. The name "علی" is 6 bytes of UTF-8
// but 3 units, so it passes the minimum of 3, where a byte count would mislead.
size_t Utf16Length(std::string_view text) {
  size_t units = 0;
  for (const char32_t letter : DecodeUtf8(text)) units += letter > 0xFFFF ? 2 : 1;
  return units;
}

RegisterManager::RegisterManager() : url(GameServer::Url(GameServer::kRegister)) {}

void RegisterManager::OnStart() {
  SetActive(registerPanel, !Prefs::Has(ProfilePrefs::USER_ID));
  SetText(messageText, "");
}

void RegisterManager::ShowMessage(const std::string& message) {
  SetText(messageText, message);
  Log::Info(message);
}

void RegisterManager::Register() {
  if (isRegistering) return;
  if (!nameInput || !phoneInput) {
    const auto state = [](bool set) { return set ? "set" : "missing"; };
    Log::Error(Format("RegisterManager: a text field is not set (nameInput: {0}, phoneInput: {1})",
                      state(nameInput != nullptr), state(phoneInput != nullptr)));
    ShowMessage("خطا: ورودی\u200cها تنظیم نشده\u200cاند.");
    return;
  }
  // The fields are trimmed before the checks, so blanks alone count as empty and do not add to a
  // length.
  std::string name = Trim(nameInput->Text()), phone = Trim(phoneInput->Text());
  if (name.empty()) return ShowMessage("لطفاً نام را وارد کنید.");
  if (phone.empty()) return ShowMessage("لطفاً شماره تلفن را وارد کنید.");
  if (Utf16Length(name) < 3) return ShowMessage("نام باید حداقل 3 کاراکتر باشد.");
  if (Utf16Length(phone) < 7) return ShowMessage("شماره تلفن معتبر نیست.");
  Start(SendRegister(std::move(name), std::move(phone)));
}

Routine RegisterManager::SendRegister(std::string name, std::string phone) {
  isRegistering = true;
  SetInteractable(registerButton, false);
  ShowMessage("در حال ثبت\u200cنام...");

  std::string id = Prefs::GetString(ProfilePrefs::USER_ID);
  // A fresh id lives in this routine alone until the server accepts it, so a failed attempt does
  // not make the player look registered at the next start.
  if (id.empty()) id = Random().Guid();
  const WebRequest::Form form = {{"player_id", id}, {"player_name", name}, {"phone", phone}};
  WebRequest request = GameServer::Post(url, form);
  co_await request.Finished();

  if (request->Succeeded()) {
    Log::Info("Server Response: " + request->Body());
    // A request can succeed while the server refuses the registration, so the answer is judged
    // separately from the transfer.
    if (GameServer::RegistrationAccepted(request)) {
      Prefs::SetString(ProfilePrefs::USER_ID, id);
      Prefs::SetString(ProfilePrefs::USER_NAME, name);
      Prefs::SetString(ProfilePrefs::USER_PHONE, phone);
      Prefs::Save();
      ShowStoredIdentity();
      ShowMessage("ثبت\u200cنام با موفقیت انجام شد.");
      // Leaves the success message readable for a second. The button and isRegistering stay locked
      // meanwhile, so the form cannot be sent again before the panel closes.
      co_await Seconds(1);
      SetActive(registerPanel, false);
    } else {
      ShowMessage("ثبت\u200cنام ناموفق بود: " + request->Body());
    }
  } else {
    Log::Error("Register Error: " + request->Error());
    ShowMessage("خطا در ارتباط با سرور.");
  }
  SetInteractable(registerButton, true);
  isRegistering = false;
}

void PlayerNameUI::ShowStoredName() {
  // "Guest" stands for a missing key; a name stored as empty would show as empty.
  SetText(playerNameText, Prefs::Has(ProfilePrefs::USER_NAME) ? Prefs::GetString(ProfilePrefs::USER_NAME) : "Guest");
}

}  // namespace Tovra
