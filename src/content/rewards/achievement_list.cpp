/*
 * Puts together the achievement list by appending the entries below to the default ones and then
 * giving them icons by id. The list is built afresh and returned by value, so a caller may change
 * its copy without affecting another.
 */
#include "content/rewards/achievement_list.h"

#include <map>

namespace Tovra {

std::vector<AchievementData> SceneAchievements() {
  using enum AchievementType;
  std::vector<AchievementData> list = DefaultAchievements();
  // The fifth value of a Counter entry is the count that its text names, such as 50 for
  // mission_50; OneTime entries have 0 there.
  const std::vector<AchievementData> more = {
      {"level_10", "راننده باتجربه", "به سطح ۱۰ برس", OneTime, 0, 1000, 0, 3},
      {"level_20", "استاد فرمان", "به سطح ۲۰ برس", OneTime, 0, 2500, 0, 8},
      {"mission_10", "مأمور وظیفه\u200cشناس", "۱۰ مأموریت روزانه رو تموم کن", Counter, 10, 600, 60, 1},
      {"mission_50", "قهرمان مأموریت\u200cها", "۵۰ مأموریت روزانه رو تموم کن", Counter, 50, 2500, 250, 5},
      {"first_lootbox", "گنج\u200cیاب", "اولین صندوقچه شانس رو باز کن", OneTime, 0, 100, 20, 0},
      {"lootbox_10", "شکارچی صندوقچه", "۱۰ صندوقچه شانس باز کن", Counter, 10, 700, 70, 2},
      {"daily_login_7", "پای ثابت", "۷ روز جایزه روزانه رو بگیر", Counter, 7, 1000, 100, 3},
  };
  list.insert(list.end(), more.begin(), more.end());

  // Keyed by id for default and added entries alike, so a new or renamed id needs its line here as
  // well.
  const std::map<std::string, std::string> icons = {
      {"first_drift", "wheel"},
      {"drift_10_consecutive", "wheel"},
      {"drift_1000", "wheel"},
      {"speed_180", "nitro"},
      {"leaderboard_first", "trophy"},
      {"first_car_buy", "market"},
      {"buy_5_cars", "garage"},
      {"customize_car", "star"},
      {"customize_10_items", "star"},
      {"test_drive", "city"},
      {"driving_license", "check"},
      {"level_10", "star"},
      {"level_20", "star"},
      {"mission_10", "flag"},
      {"mission_50", "flag"},
      {"first_lootbox", "chest"},
      {"lootbox_10", "chest"},
      {"daily_login_7", "calendar"},
  };
  for (AchievementData& data : list) {
    const auto icon = icons.find(data.id);
    // An id without an entry keeps the icon it came with.
    if (icon != icons.end()) data.icon = Icon(icon->second);
  }
  return list;
}

}  // namespace Tovra
