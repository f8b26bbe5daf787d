/*
 * Checks the achievement list as a player meets it: the reward text of a row, the progress shown,
 * and the tabs for done and pending entries. One test builds reward lines straight from the
 * default data; the others open the garage, tap through to the list and read its spawned rows.
 * Progress comes from stored counters or from the manager, so a test sets it before the list is
 * opened.
 */
#include "services/achievement_ui.h"
#include "shell/achievement_manager.h"
#include "support/player.h"

namespace Tovra {
namespace {

TEST(AchievementList, TheRewardLineNamesEachRewardThatIsPaid) {
  // A reward that is not paid leaves no trace: the second line has no XP and the third no
  // diamonds. Spacing is compared too, including the double space after XP in the first line.
  const std::pair<std::string, std::string> cases[] = {
      {"drift_1000", "💰 2000 سکه ⭐ 200 XP  💎 5 الماس"},
      {"leaderboard_first", "💰 5000 سکه 💎 10 الماس"},
      {"first_drift", "💰 100 سکه ⭐ 10 XP"},
  };
  const std::vector<AchievementData> list = DefaultAchievements();
  for (const auto& [id, line] : cases) {
    const auto data = std::ranges::find(list, id, &AchievementData::id);
    ASSERT_NE(data, list.end());
    EXPECT_EQ(AchievementItemUI::RewardLine(*data), line) << id;
  }
}

class AchievementScreen : public testing::Test {
 protected:
  void Open() {
    player.OpenGarage();
    player.Tap("دستاوردها");
    list = Find<AchievementUI>();
    ASSERT_TRUE(list);
  }
  // Gives null for a title that is not listed, which the filter test relies on to show that a row
  // is gone.
  AchievementItemUI* Row(const std::string& title) const {
    for (AchievementItemUI* item : list->spawnedItems) {
      if (item && item->titleText->text == title) return item;
    }
    return nullptr;
  }

  Player player;
  AchievementUI* list = nullptr;
};

TEST_F(AchievementScreen, ListsEveryAchievementWithItsProgress) {
  Prefs::SetInt("Ach_Count_drift_1000", 250);
  Open();
  EXPECT_EQ(list->spawnedItems.size(), AchievementManager::Instance->achievements.size());
  EXPECT_EQ(list->spawnedItems.size(), 18U);
  const AchievementItemUI* kings = Row("سلطان دریفت");
  ASSERT_TRUE(kings);
  EXPECT_TRUE(kings->progressSlider->object->IsShown());
  EXPECT_FLOAT_EQ(kings->progressSlider->Value(), 0.25F);
  EXPECT_EQ(kings->progressText->text, "250 / 1000");
  EXPECT_EQ(kings->doneText->text, "");
  EXPECT_FALSE(kings->doneOverlay->object->IsActive());
  player.Look("achievement_list");
}

TEST_F(AchievementScreen, FiltersDoneAndPendingOnes) {
  Open();
  player.Tap("تکمیل شده");
  EXPECT_TRUE(list->spawnedItems.empty());
  player.Frames();
  EXPECT_TRUE(player.Sees("دستاوردی در این فهرست نیست")) << "an empty tab says so";

  player.Press(Key::Escape);
  AchievementManager::Instance->IncrementCounter("buy_5_cars", 5);
  player.Tap("دستاوردها");
  // No tab is tapped after reopening, so the filter for done entries has to outlast the closing of
  // the screen.
  ASSERT_EQ(list->spawnedItems.size(), 1U);
  const AchievementItemUI* garage = Row("گاراژ\u200cدار");
  ASSERT_TRUE(garage);
  EXPECT_FALSE(garage->progressSlider->object->IsActive());
  EXPECT_FALSE(garage->progressText->object->IsActive());
  EXPECT_TRUE(garage->doneOverlay->object->IsActive());
  EXPECT_EQ(garage->doneText->text, "✅ تکمیل شده");

  player.Tap("در جریان");
  // The 18 achievements less the one just completed.
  EXPECT_EQ(list->spawnedItems.size(), 17U);
  EXPECT_FALSE(Row("گاراژ\u200cدار"));
  player.Frames();
  EXPECT_FALSE(player.Sees("دستاوردی در این فهرست نیست"));
}

}  // namespace
}  // namespace Tovra
