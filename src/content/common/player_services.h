// What every scene that a player plays in holds: the wallets, the achievements, their notices and the way out.
#pragma once

#include "content/kit/kit.h"
#include "shell/achievement_manager.h"
#include "shell/coin_manager.h"
#include "shell/player_xp_manager.h"
#include "shell/scene_loader.h"

namespace Tovra {

struct PlayerServices {
  CoinManager& wallet;
  PlayerXPManager& experience;
  AchievementManager& achievements;
  SceneLoader& loader;

  // Makes the button open that scene behind the loading panel.
  Button& LeadTo(Button& button, std::string scene) const;
  // The coin and diamond amounts.
  void AddWalletLabels(Widget& row) const;
};

// Also makes the objects that outlive their scene; later copies of those remove themselves.
PlayerServices AddPlayerServices();

}  // namespace Tovra
