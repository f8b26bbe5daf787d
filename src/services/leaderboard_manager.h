// The drift-score client of a driving scene: one post for every drift, and a raw read of the drift list.
#pragma once

#include "platform/scene/scene.h"

namespace Tovra {

class LeaderboardManager : public Component {
 public:
  std::string submitURL, fetchURL;

  LeaderboardManager();

  // The caller starts it on this manager.
  Routine SendScore(int score);
  void SubmitScore(int score) { Start(SendScore(score)); }
  void FetchLeaderboard(std::function<void(const std::string&)> callback);

 private:
  Routine GetLeaderboard(std::function<void(const std::string&)> callback);
};

}  // namespace Tovra
