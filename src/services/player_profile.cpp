/*
 * Edits, shows and wipes the player's stored identity, and counts play time. The components share
 * their data through the preferences: a rename is written there once the server accepts it, and
 * ShowStoredIdentity then makes the widgets read it again. The play-time counter adds to the same
 * store in steps, and deleting the data empties and seals it.
 */
#include "services/player_profile.h"

#include "platform/device/app.h"
#include "platform/storage/prefs.h"
#include "services/game_server.h"
#include "services/profile_prefs.h"
#include "services/register_manager.h"

namespace Tovra {
namespace {

constexpr std::string_view kNoName = "کاربر";

std::string StoredName() { return Prefs::GetString(ProfilePrefs::USER_NAME, kNoName); }

}  // namespace

void ShowAvatar(Image* image, const std::vector<Picture>& pictures, int index) {
  // The index can come straight from the preferences, so both ends are checked; the test for a
  // negative one must precede the cast, which would turn it into a huge number.
  if (image && index >= 0 && index < int(pictures.size())) image->picture = pictures[size_t(index)];
}

EditProfileManager::EditProfileManager() : updateURL(GameServer::Url(GameServer::kUpdateName)) {}

void EditProfileManager::OnStart() {
  if (nameInput) nameInput->SetTextSilently(StoredName());
  selectedAvatar = Prefs::GetInt(ProfilePrefs::PROFILE_AVATAR);
  ShowAvatar(previewImage, profileSprites, selectedAvatar);
}

// Changes the preview alone. The choice reaches the store in Rename, together with an accepted
// name.
void EditProfileManager::SelectAvatar(int index) {
  selectedAvatar = index;
  ShowAvatar(previewImage, profileSprites, selectedAvatar);
}

void EditProfileManager::SaveProfile() {
  if (isSaving) return;
  // A missing field reads as empty and stops at the next check. Trimming comes before the length
  // test, so two letters and a space are still too short.
  std::string name = Trim(nameInput ? nameInput->Text() : "");
  if (name.empty()) return Log::Info("اسم خالیه");
  if (Utf16Length(name) < 3) return Log::Info("اسم کوتاهه");
  Start(Rename(std::move(name)));
}

// Takes the name by value, because the routine goes on after SaveProfile has returned.
Routine EditProfileManager::Rename(std::string name) {
  isSaving = true;
  const WebRequest::Form form = {{"player_id", Prefs::GetString(ProfilePrefs::USER_ID)}, {"player_name", name}};
  WebRequest request = GameServer::Post(updateURL, form);
  co_await request.Finished();
  // Three outcomes: accepted, answered but refused, and no successful answer. Just the first
  // touches the store, so a failed rename keeps the old name and avatar.
  if (GameServer::NameChangeAccepted(request)) {
    Prefs::SetString(ProfilePrefs::USER_NAME, name);
    Prefs::SetInt(ProfilePrefs::PROFILE_AVATAR, selectedAvatar);
    Prefs::Save();
    Log::Info("پروفایل آپدیت شد");
    ShowStoredIdentity();
  } else if (request->Succeeded()) {
    Log::Info("خطا سمت سرور : " + request->Body());
  } else {
    Log::Info("خطا اینترنت : " + request->Error());
  }
  // Not reached when hiding the editor cuts the routine off, which is why OnDisable clears the
  // flag as well.
  isSaving = false;
}

std::string PlayTimeText(float seconds) {
  // A damaged store may hold any float; beyond a few million years of play the count stops growing.
  constexpr float kMostSeconds = 1e14F;
  // Negative values and NaN fail the comparison and become 0, and the upper limit keeps the cast
  // within int64_t.
  const auto whole = int64_t(seconds > 0 ? std::min(seconds, kMostSeconds) : 0.F);
  // Spare seconds are dropped, not rounded: 7199 gives 1 hour and 59 minutes.
  return Format("{0} ساعت و {1} دقیقه", whole / 3600, whole % 3600 / 60);
}

void ShowStoredIdentity() {
  for (PlayerNameUI* label : FindAll<PlayerNameUI>(Search::All)) label->ShowStoredName();
  for (UserProfileUI* card : FindAll<UserProfileUI>(Search::All)) card->ShowStored();
  // An editor still holding the name it was opened with would otherwise save it back over the new one.
  for (EditProfileManager* editor : FindAll<EditProfileManager>(Search::All)) {
    if (editor->nameInput) editor->nameInput->SetTextSilently(StoredName());
  }
}

void UserProfileUI::ShowStored() {
  SetText(userNameText, StoredName());
  SetText(userIDText, Prefs::GetString(ProfilePrefs::USER_ID, "0000"));
  SetText(userPhoneText, Prefs::GetString(ProfilePrefs::USER_PHONE, "شماره ثبت نشده"));
  ShowAvatar(profileImage, profileSprites, Prefs::GetInt(ProfilePrefs::PROFILE_AVATAR));
  const bool licensed = Prefs::GetInt(ProfilePrefs::HAS_LICENSE) == 1;
  SetActive(activeLicense, licensed);
  SetActive(inactiveLicense, !licensed);
  SetText(licenseNameText, "نام و نام خانوادگی : " + StoredName());
  SetText(playTimeText, PlayTimeText(Prefs::GetFloat(ProfilePrefs::TOTAL_PLAY_TIME)));
}

void previewProfileImage::OnFrame() {
  // Read anew each frame, so a saved avatar appears without any notice from the editor.
  selectedAvatar = Prefs::GetInt(ProfilePrefs::PROFILE_AVATAR);
  ShowAvatar(previewImage, profileSprites, selectedAvatar);
}

void ProfilePlayTimeManager::OnFrame() {
  timer += Time::Delta();
  if (timer < kWriteEvery) return;
  // Adds the whole timer and not kWriteEvery, so a timer that reaches 5.02 loses nothing when it
  // returns to 0.
  Prefs::SetFloat(ProfilePrefs::TOTAL_PLAY_TIME, Prefs::GetFloat(ProfilePrefs::TOTAL_PLAY_TIME) + timer);
  Prefs::Save();
  timer = 0;
}

void DeleteDataManager::ConfirmDelete() {
  Prefs::DeleteAll();
  // The wipe is saved before the store is sealed against further writes.
  Prefs::Save();
  // Components still write their keys on the way out; none of it may bring the deleted data back.
  Prefs::Seal();
  Log::Info("تمام دیتا پاک شد");
  SetActive(confirmPanel, false);
  App::Quit();
}

}  // namespace Tovra
