#include "driving/drive_record.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

// A line that only each start-up prompt shows, in the order the garage must show them.
const std::vector<std::string> kPrompts = {
    "نتیجه رانندگی",
    "به توورا خوش آمدی!",  // the first run
    "با ثبت\u200cنام نامت در جدول دریفت",
    "آیا اجازه می\u200cدهی تبلیغ\u200cها",
    "تازه\u200cهای این نسخه",
    "جایزه روزانه",
    "توورا را دنبال کن",
    "ما را دنبال کن",
    "از توورا راضی هستی؟",
};

bool AnyPromptOpen() {
  const Object* prompts = FindObject("Prompts");
  return prompts && !prompts->Get<Widget>()->ShownChildren().empty();
}

// Closes the prompts of this start one by one, and gives the place in kPrompts of each one seen.
std::vector<int> PromptsSeen(Player& player) {
  std::vector<int> seen;
  for (int i = 0; i < 12 && AnyPromptOpen(); ++i) {
    std::vector<int> now;
    for (size_t at = 0; at < kPrompts.size(); ++at) {
      if (player.Sees(kPrompts[at])) now.push_back(int(at));
    }
    EXPECT_EQ(now.size(), 1U) << "prompts seen together: " << testing::PrintToString(now);
    if (!now.empty()) seen.push_back(now.front());
    player.Press(Key::Escape);
  }
  EXPECT_FALSE(AnyPromptOpen());
  return seen;
}

TEST(StartPrompts, ComeOneAtATimeInTheirOrderOverSeveralStarts) {
  Player player;
  Prefs::SetInt(DriveRecord::PendingKey, 1);
  Prefs::SetInt(DriveRecord::TotalDriftKey, 1200);
  std::set<int> all;
  for (int start = 0; start < 4; ++start) {
    if (start > 0) player.Restart();
    player.Open("Garage");
    const std::vector<int> seen = PromptsSeen(player);
    // The first start has a drive's result to show, and the follow and rate prompts come on later starts. An
    // installation that starts for the first time has no news of an update.
    if (start == 0) {
      EXPECT_THAT(seen, testing::ElementsAre(0, 1, 2, 3, 5, 7));
    }
    EXPECT_EQ(std::ranges::adjacent_find(seen, std::greater_equal<>()), seen.end())
        << "start " << start << ": " << testing::PrintToString(seen);
    EXPECT_FALSE(std::ranges::count(seen, 6) && std::ranges::count(seen, 7))
        << "start " << start << " asks twice to follow the game";
    all.insert(seen.begin(), seen.end());
  }
  all.insert(4);
  EXPECT_EQ(all.size(), kPrompts.size()) << testing::PrintToString(all);
}

TEST(StartPrompts, AfterADriveTheResultComesFirstAndWhatWasPutOffWaitsOnItsRail) {
  Player player;
  player.WaitForScene("Garage");
  player.ClosePromptsUntil(kPrompts[2]);
  player.Tap("بعداً");
  EXPECT_THAT(PromptsSeen(player), testing::ElementsAre(3, 5, 7));

  // Back from the first drive only the result is new; the follow prompt of the third start waits behind the next.
  player.DriveDowntownAndBack(10);
  EXPECT_THAT(PromptsSeen(player), testing::ElementsAre(0));
  player.DriveDowntownAndBack(10);
  EXPECT_THAT(PromptsSeen(player), testing::ElementsAre(0, 6));
  player.DriveDowntownAndBack(10);
  EXPECT_THAT(PromptsSeen(player), testing::ElementsAre(0, 8));

  // What was put off is where its button is.
  player.Tap("Profile");
  player.Tap("ثبت‌نام", "تبلیغات");
  EXPECT_TRUE(player.Sees(kPrompts[2]));
  player.Tap("بعداً");
  player.Tap("جایزه‌ها");
  player.Tap("ما را دنبال کن");
  EXPECT_TRUE(player.Sees(kPrompts[7]));
  player.Press(Key::Escape);
  EXPECT_FALSE(AnyPromptOpen());
}

}  // namespace
}  // namespace Tovra
