// The profile screens: the name and avatar editor, the profile card, an avatar that follows the stored choice, the
// play-time counter and the wiping of all data.
#pragma once

#include "platform/ui/ui.h"

namespace Tovra {

// Shows the picture at `index` when the list has one there; otherwise leaves the image as it was.
void ShowAvatar(Image* image, const std::vector<Picture>& pictures, int index);
// After a registration or a rename: every name label, profile card and name editor in the scene shows the identity
// as it is stored now.
void ShowStoredIdentity();

class EditProfileManager : public Component {
 public:
  Ref<TextField> nameInput;
  Ref<Image> previewImage;
  std::vector<Picture> profileSprites;
  std::string updateURL;
  int selectedAvatar = 0;
  bool isSaving = false;

  EditProfileManager();

  void SelectAvatar(int index);
  void SaveProfile();

  void OnStart() override;
  // Hiding the editor cuts off its request, which then no longer holds the next save back.
  void OnDisable() override { isSaving = false; }

 private:
  Routine Rename(std::string name);
};

class UserProfileUI : public Component {
 public:
  Ref<Label> userNameText, userIDText, userPhoneText, playTimeText;
  Ref<Image> profileImage;
  std::vector<Picture> profileSprites;
  Ref<Object> activeLicense, inactiveLicense;
  Ref<Label> licenseNameText;

  void ShowStored();
  void OnStart() override { ShowStored(); }
};

class previewProfileImage : public Component {
 public:
  Ref<Image> previewImage;
  std::vector<Picture> profileSprites;
  int selectedAvatar = 0;

  void OnFrame() override;
};

class ProfilePlayTimeManager : public Component {
 public:
  static constexpr float kWriteEvery = 5;  // seconds of play
  float timer = 0;

  void OnFrame() override;
};

class DeleteDataManager : public Component {
 public:
  Ref<Object> confirmPanel;

  void OpenDeletePanel() { SetActive(confirmPanel, true); }
  void CancelDelete() { SetActive(confirmPanel, false); }
  // Wipes the store, keeps anything from writing it again, and quits.
  void ConfirmDelete();
};

// "1 ساعت و 2 دقیقه" for 3725 seconds.
std::string PlayTimeText(float seconds);

}  // namespace Tovra
