// The player's online side: registration, the profile card and editor, the leaderboards, the green coins, the
// rewarded video and the ads with their consent.
#pragma once

#include "content/driving/driving_scene.h"
#include "content/garage/garage_screen.h"

namespace Tovra {

void AddOnlineGarage(const GarageScreen& garage);
// The drift-score client, the green-coin wallet and the drift list of a driving scene. No ad is shown there.
void AddOnlineDriving(const DrivingScene& scene);
// The green-coin wallet with its screen, opened by `opener`.
void AddGreenCoinScreen(Widget& dialogs, Button& opener);
// A developer aid for checking the rewarded ads.
void BuildAdDiagnosticsScene();

// The same avatar pictures, in the same order, for every screen that shows one.
const std::vector<Picture>& AvatarPictures();

}  // namespace Tovra
