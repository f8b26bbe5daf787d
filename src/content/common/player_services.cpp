/*
 * Creates the managers that a played scene needs and returns references to the four that scenes
 * work with. Their notices share one column at the top of a canvas of its own, as cards that start
 * hidden. LeadTo and AddWalletLabels then tie a scene's own buttons and labels to those managers.
 */
#include "content/common/player_services.h"

#include "content/common/loading_screens.h"
#include "content/common/sounds.h"
#include "content/missions/test_drive_ground.h"
#include "content/rewards/achievement_list.h"
#include "content/shell/click_sounds.h"
#include "content/shell/settings_screen.h"
#include "services/achievement_watcher.h"
#include "services/player_profile.h"

namespace Tovra {
namespace {

using namespace Theme;

PlayerXPManager& AddExperience(Widget& notices) {
  Object& object = NewObject("PlayerXPManager");
  auto& experience = object.Add<PlayerXPManager>();
  experience.sfxSource = object.Add<AudioSource>();
  experience.xpGainClip = Sounds::Experience();
  experience.levelUpClip = Sounds::LevelUp();

  Panel& card = Kit::Card(notices)
                    .Arrange(Flow::Row)
                    .AlignItems(Align::Center)
                    .Gap(kMargin)
                    .Paint(kSheet)
                    .Border(kAccent)
                    .Hidden();
  Kit::Symbol(card, "star", 48, kAccent);
  Kit::Title(card, "سطح تازه!");
  auto& popup = object.Add<LevelUpPopup>();
  popup.popupRoot = card.object;
  popup.levelText = Kit::Title(card).TextSize(44).Paint(kAccent).Centered().AtLeast(72, 0);
  // The popup plays through the same source as the experience sounds.
  popup.sfxSource = experience.sfxSource;
  popup.rollingClip = Sounds::Rolling();
  experience.levelUpPopup = popup;
  return experience;
}

AchievementManager& AddAchievements(Widget& notices) {
  auto& achievements = NewObject("AchievementManager").Add<AchievementManager>();
  achievements.achievements = SceneAchievements();
  Panel& card = Kit::Card(notices).AtLeast(360, 0).Gap(0).Paint(kSheet).Border(kAccent).Hidden();
  achievements.notificationPanel = card.object;
  achievements.notificationTitle = Kit::Text(card).Bold().Paint(kAccent);
  achievements.notificationDesc = Kit::Note(card).Paint(kText);
  return achievements;
}

}  // namespace

// Binds the SceneLoader itself, not this struct, so the button still works after a builder's local
// PlayerServices is gone. The scene's name moves into the handler for the same reason.
Button& PlayerServices::LeadTo(Button& button, std::string scene) const {
  return button.OnClick([&loader = loader, scene = std::move(scene)] { loader.LoadScene(scene); });
}

// Points each manager at its new label, so after a second call they refer to the later row. Being
// const does not prevent this, as the members are references.
void PlayerServices::AddWalletLabels(Widget& row) const {
  wallet.coinText = Kit::Amount(row, "coin");
  experience.diamondText = Kit::Amount(row, "diamond");
}

PlayerServices AddPlayerServices() {
  // Outlives the scene; a drift that follows within 4 s of the last one's end keeps the run going.
  NewObject("AchievementWatcher").Add<AchievementWatcher>().driftRunPause = 4;
  AddSettings();
  AddTestDriveManager();
  AddClickSounds();
  // Lets clicks through to the scene's own widgets beneath the notices.
  Canvas& canvas = Kit::Screen(NewObject("Notices"), kNoticeOrder).IgnorePointer();
  Panel& notices = Kit::Column(canvas).AlignItems(Align::Center).At(Anchor::kTop, {0, 168});
  NewObject("ProfilePlayTimeManager").Add<ProfilePlayTimeManager>();
  // The braces run from left to right, so the level-up card is added to the column before the
  // achievement card.
  return {NewObject("CoinManager").Add<CoinManager>(), AddExperience(notices), AddAchievements(notices),
          AddSceneLoader()};
}

}  // namespace Tovra
