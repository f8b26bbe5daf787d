// The game server's eight addresses: registration, renaming, drift scores, the two leaderboards and the green coins.
// Form fields and replies are those that the game sends and reads; a refusal is answered with status 200 and never
// holds a word that the game takes for acceptance.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Tovra {

class HttpRoutes;

class GameStore;

void AddGameRoutes(HttpRoutes& http, GameStore& store);

// The body of "/leaderboard.php" or "/green_leaderboard.php": the best rows, names and scores only.
std::string LeaderboardReply(GameStore& store, bool green);

// The rules for what players send.
bool IsPlayerId(const std::string& text);
// The id that a client gives a push or a withdrawal, so that the same one sent again is counted once: up to 64
// letters, digits and hyphens.
bool IsRequestId(const std::string& text);
// A whole number from 1 to the largest total; nothing else.
std::optional<int64_t> ParseAmount(const std::string& text);

}  // namespace Tovra
