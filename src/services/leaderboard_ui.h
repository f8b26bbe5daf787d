// The two leaderboard screens: a single drift list, and a two-tab panel (drift, green coins) with the player's rank.
#pragma once

#include "platform/ui/ui.h"
#include "services/game_server.h"

namespace Tovra {

class LeaderboardUI : public Component {
 public:
  using LeaderboardEntry = Tovra::LeaderboardEntry;

  // Each copy holds the labels "RankText", "NameText" and "ScoreText".
  Template rowPrefab;
  Ref<Widget> contentParent;
  // The note shown while the list has no rows: the list is on its way, did not come, or came back empty.
  Ref<Label> stateText;
  Ref<Button> refreshButton;
  std::string leaderboardURL;

  LeaderboardUI();

  void FetchLeaderboard();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine Fetch(std::string url);
  RoutineHandle fetching;
  std::string shownBoard;  // the address whose answer the rows are; empty while none is shown
};

class GreenLeaderboardUI : public Component {
 public:
  using LeaderboardEntry = Tovra::LeaderboardEntry;

  Ref<Button> driftTabButton, greenTabButton;
  Ref<Object> driftTabHighlight, greenTabHighlight;
  Template rowPrefab;
  Ref<Widget> contentParent;
  Ref<Label> stateText;  // as in LeaderboardUI
  Ref<Button> refreshButton;
  Ref<Label> myRankText, titleText;
  std::string driftURL, greenURL;
  bool showingGreen = false;

  GreenLeaderboardUI();

  void ShowDriftTab();
  void ShowGreenTab();
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void FetchFrom(const std::string& url);
  Routine Fetch(std::string url);
  RoutineHandle fetching;
  std::string shownBoard;
};

// Fills one copy of a row template; a missing label is named in the log, and the others are still filled.
void FillLeaderboardRow(Object& row, int rank, const std::string& name, const std::string& score);

}  // namespace Tovra
