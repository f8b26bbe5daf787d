/*
 * Changes between small registered scenes through both loaders and measures how long each change
 * takes, in frames of 1/50 second. SetUp registers the destinations before it stages Start, whose
 * builder yields the loader. That pointer belongs to Start, so the tests use it while Start is
 * still active.
 */
#include "content/common/loading_screens.h"
#include "shell/loading_screen_controller.h"
#include "support/player.h"

namespace Tovra {
namespace {

// A scene with a scene loader and its panel, and an empty scene to go to.
class SceneChange : public testing::Test {
 protected:
  void SetUp() override {
    Scenes::Register("Target", {[] { NewObject("TargetMarker"); }});
    Scenes::Register("Other", {[] { NewObject("OtherMarker"); }});
    player.Stage([this] { loader = &AddSceneLoader(); }, "Start");
  }

  bool PanelShown() const { return loader && loader->loadingPanel->panelRoot->IsActive(); }
  // Real seconds until the active scene is `name`.
  float SecondsUntil(const std::string& name) {
    // Gives up after 1,500 frames and returns 30, so a change that never comes fails the callers'
    // limits instead of hanging.
    int frames = 0;
    while (Scenes::ActiveName() != name && frames < 50 * 30) player.Frames(), ++frames;
    return float(frames) / 50;
  }

  Player player;
  SceneLoader* loader = nullptr;
};

TEST_F(SceneChange, ThePanelCoversAQuickLoadForItsWholeLength) {
  loader->LoadScene("Target");
  player.Frames();
  EXPECT_TRUE(PanelShown());
  EXPECT_FALSE(loader->loadingPanel->tipText->text.empty()) << "one of the scene's tips is shown";
  const float seconds = SecondsUntil("Target");
  // The panel stays for 3.5 seconds plus 0.15, so an instant load still takes 3.65; the upper
  // limit of 3.85 leaves ten frames of slack.
  EXPECT_GE(seconds, 3.5F + 0.15F);
  EXPECT_LE(seconds, 3.5F + 0.15F + 0.2F);
}

TEST_F(SceneChange, ThePanelCountsRealTimeWhileTheGameIsPaused) {
  Time::SetScale(0);
  loader->LoadScene("Target");
  EXPECT_LE(SecondsUntil("Target"), 4);
  Time::SetScale(1);
}

TEST_F(SceneChange, TheBarFollowsTheCurveAndNeverRunsBack) {
  loader->LoadScene("Target");
  float last = 0;
  // 87 frames are 1.74 seconds, about half the panel's time, so the loader and its slider still
  // exist.
  for (int frame = 0; frame < 87 && Scenes::ActiveName() == "Start"; ++frame) {
    player.Frames();
    const float shown = loader->loadingPanel->slider->Value();
    ASSERT_GE(shown, last);
    last = shown;
  }
  EXPECT_NEAR(loader->loadingPanel->progressCurve.Evaluate(0.5F), 0.5F, 1e-4);
}

TEST_F(SceneChange, BadRequestsOnlyLogAndLeaveTheSceneUsable) {
  loader->LoadScene("");
  EXPECT_EQ(player.Logged("SceneLoader: اسم Scene خالی است!"), 1);
  loader->LoadScene("NoSuchScene");
  player.Frames(3);
  EXPECT_FALSE(PanelShown());
  EXPECT_GE(player.Logged("NoSuchScene"), 1);
  EXPECT_EQ(Scenes::ActiveName(), "Start");

  loader->LoadScene("Target");
  EXPECT_LT(SecondsUntil("Target"), 5);
}

TEST_F(SceneChange, ALaterRequestWinsAndNothingIsLeftStuck) {
  loader->LoadScene("Target");
  player.Wait(1);
  loader->LoadScene("Other");
  EXPECT_LT(SecondsUntil("Other"), 5);
  EXPECT_TRUE(FindObject("OtherMarker"));
  // Outlasts what remained of the first load, so a leftover request for Target would have replaced
  // Other by now.
  player.Wait(5);
  EXPECT_EQ(Scenes::ActiveName(), "Other");
}

TEST_F(SceneChange, TheLoadingSceneTakesItsMinimumGameTime) {
  SceneLoader1::LoadWithLoadingScreen("Target");
  player.Frames(2);
  EXPECT_EQ(Scenes::ActiveName(), "LoadingScene");
  const float seconds = SecondsUntil("Target");
  EXPECT_GE(seconds, 3);
  EXPECT_LE(seconds, 3.5F);

  SceneLoader1::LoadWithLoadingScreen("");
  EXPECT_EQ(player.Logged("SceneLoader: target scene name is null or empty"), 1);
}

}  // namespace
}  // namespace Tovra
