// The frame of the garage's screen, and the places in it where a feature puts its buttons and panels.
#pragma once

#include "content/common/player_services.h"
#include "content/kit/prompt_stack.h"

namespace Tovra {

struct GarageScreen {
  PlayerServices services;
  Canvas& canvas;
  Button& profile;  // at the top right
  Image& avatar;
  Label& playerName;
  Panel& wallets;    // a row beside the profile
  Panel& tools;      // a row at the top left
  Panel& rightRail;  // the car
  Panel& leftRail;   // the player
  Panel& bottom;
  Panel& sheets;         // side sheets, which leave the car in view
  Panel& dialogs;        // in front of the sheets
  PromptStack& prompts;  // dialogs that open by themselves, seen one at a time in the order of their ranks
  Panel& rewards;        // a grid in the rewards menu
  Panel& destinations;   // a grid in the drive menu
  Panel& driveOptions;   // a column below that grid
  Panel& notEnoughCoins;

  // A button on the right rail and the sheet that it opens.
  Kit::Sheet AddSideSheet(const std::string& icon, const std::string& caption) const;
  // A button on the left rail and the dialog that it opens.
  Kit::Sheet AddMenu(const std::string& icon, const std::string& caption, float width,
                     float height = Widget::kFit) const;
  // A tile in the rewards menu or the drive menu; the caller says what it does.
  Button& AddReward(const std::string& icon, const std::string& caption, const std::string& note) const;
  Button& AddDestination(const std::string& icon, const std::string& caption, const std::string& note) const;
};

GarageScreen BuildGarageScreen();

}  // namespace Tovra
