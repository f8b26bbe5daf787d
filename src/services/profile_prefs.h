// The names of the stored keys that say who the player is.
#pragma once

namespace Tovra {

struct ProfilePrefs {
  static constexpr const char* USER_ID = "player_id";  // a GUID of 36 characters; present once registered
  static constexpr const char* USER_NAME = "player_name";
  static constexpr const char* USER_PHONE = "player_phone";
  static constexpr const char* PROFILE_AVATAR = "PROFILE_AVATAR";
  static constexpr const char* HAS_LICENSE = "HasLicense";
  static constexpr const char* TOTAL_PLAY_TIME = "TOTAL_PLAY_TIME";
};

}  // namespace Tovra
