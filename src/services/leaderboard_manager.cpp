/*
 * Sends a drift score under the stored player id and name, and reads the leaderboard as plain text
 * for a callback. Each request runs as a routine that waits for its reply.
 */
#include "services/leaderboard_manager.h"

#include "platform/storage/prefs.h"
#include "services/game_server.h"
#include "services/profile_prefs.h"

namespace Tovra {

LeaderboardManager::LeaderboardManager()
    : submitURL(GameServer::Url(GameServer::kSubmitScore)), fetchURL(GameServer::Url(GameServer::kLeaderboard)) {}

Routine LeaderboardManager::SendScore(int score) {
  const WebRequest::Form form = {{"player_id", Prefs::GetString(ProfilePrefs::USER_ID)},
                                 {"player_name", Prefs::GetString(ProfilePrefs::USER_NAME)},
                                 {"score", std::to_string(score)}};
  WebRequest post = GameServer::Post(submitURL, form);
  co_await post.Finished();
}

void LeaderboardManager::FetchLeaderboard(std::function<void(const std::string&)> callback) {
  Start(GetLeaderboard(std::move(callback)));
}

Routine LeaderboardManager::GetLeaderboard(std::function<void(const std::string&)> callback) {
  WebRequest request = GameServer::Get(fetchURL);
  co_await request.Finished();
  // The callback hears of success only, so a caller cannot count on it to learn of a failure. An
  // empty one is skipped.
  if (request->Succeeded() && callback) callback(request->Body());
}

}  // namespace Tovra
