/*
 * Builds the default achievements, which the manager takes when its own list is empty. The ids tie
 * a row to the rest: the manager's event methods name them as strings, and they form part of the
 * saved keys, so a renamed id loses its stored progress.
 */
#include "shell/achievement_data.h"

namespace Tovra {

std::vector<AchievementData> DefaultAchievements() {
  using enum AchievementType;
  // Filled by position: id, title, description, type, target, coins, XP, diamonds. So drift_1000
  // needs 1000 counts and pays 2000 coins, 200 XP and 5 diamonds.
  return {
      {"first_drift", "دریفت\u200cباز مبتدی", "اولین دریفت رو بزن", OneTime, 0, 100, 10, 0},
      {"drift_10_consecutive", "دریفت متوالی", "بدون توقف ۱۰ دریفت پشت هم بزن", OneTime, 0, 300, 40, 0},
      {"drift_1000", "سلطان دریفت", "۱۰۰۰ دریفت در کل بازی بزن", Counter, 1000, 2000, 200, 5},
      {"speed_180", "برق\u200cآسا", "سرعت بالای ۱۸۰ km/h برس", OneTime, 0, 400, 50, 0},
      {"leaderboard_first", "شکارچی رکورد", "نفر اول لیدربورد هفتگی بشو", OneTime, 0, 5000, 0, 10},
      {"first_car_buy", "ماشین\u200cدار شدم!", "اولین ماشین رو بخر", OneTime, 0, 300, 50, 0},
      {"buy_5_cars", "گاراژ\u200cدار", "۵ ماشین مختلف بخر", Counter, 5, 1000, 100, 3},
      {"customize_car", "دستت طلاست!", "اولین آیتم شخصی\u200cسازی رو بزار", OneTime, 0, 200, 30, 0},
      {"customize_10_items", "تیونر حرفه\u200cای", "۱۰ آیتم مختلف روی یک ماشین نصب کن", OneTime, 0, 800, 80, 2},
      {"test_drive", "مشتری مشکوک!", "یک ماشین رو قبل از خرید تست کن", OneTime, 0, 150, 20, 0},
      {"driving_license", "راننده قانونی", "آزمون گواهینامه رو پاس کن", OneTime, 0, 500, 60, 0},
  };
}

}  // namespace Tovra
