// The game server's addresses, and how its replies are read: which count as accepted, and the leaderboard rows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"
#include "platform/net/web_request.h"

namespace Tovra {

struct LeaderboardEntry {
  std::string player_name;
  int score = 0;
};

struct LeaderboardWrapper {
  std::vector<LeaderboardEntry> items;
};

namespace GameServer {

inline constexpr std::string_view kRegister = "/register_user.php";
inline constexpr std::string_view kUpdateName = "/update_name.php";
inline constexpr std::string_view kSubmitScore = "/submit_score.php";
inline constexpr std::string_view kLeaderboard = "/leaderboard.php";
inline constexpr std::string_view kGreenLeaderboard = "/green_leaderboard.php";
inline constexpr std::string_view kSubmitGreenCoins = "/submit_green_coins.php";
inline constexpr std::string_view kGetGreenCoins = "/get_green_coins.php";
inline constexpr std::string_view kWithdrawGreenCoins = "/withdraw_green_coins.php";

// The most of a reply that is read; a longer one fails like a broken connection.
inline constexpr size_t kLargestReply = 256 << 10;
// A request that receives nothing for this long fails, as a start-up download does.
inline constexpr float kStallSeconds = 30;

std::string Url(std::string_view path);
// A fresh id for one push or withdrawal, unlike any made before on any device, so that the server can tell the same
// request sent again from a new one.
std::string RequestId();
// Fails once nothing has arrived for kStallSeconds, and after `timeout` seconds in all when one is given.
WebRequest Get(std::string url, float timeout = 0);
WebRequest Post(std::string url, const WebRequest::Form& form);

// Each demands that the request was answered with valid UTF-8. A leading byte-order mark is skipped. A body that is,
// or begins as, a JSON document, also after leading lines such as warnings, is judged only by what it parses to: an
// object whose "success" is true accepts, anything else refuses, a broken document included. A markup page never
// accepts. Only plain text is judged by each endpoint's own words, and only as whole words.
bool RegistrationAccepted(const WebRequest& reply);
bool NameChangeAccepted(const WebRequest& reply);
bool GreenCoinsAccepted(const WebRequest& reply);
bool WithdrawalAccepted(const WebRequest& reply);
// The server's own, readable answer that does not accept: the request was not carried out. A reply that was lost,
// cut short or is some other page leaves that unknown, and is neither accepted nor refused.
bool GreenCoinsRefused(const WebRequest& reply);
bool WithdrawalRefused(const WebRequest& reply);
// A withdrawal refused because the server holds fewer coins than were asked for, read in the same way.
bool WithdrawalShortOfCoins(const WebRequest& reply);

// A whole number from `least` to `most`; nothing for any other value, text and fractions included.
std::optional<int> WholeNumber(const Json& value, int least, int most);

// Nothing when the body is not JSON or holds no "items" array. A bare array is read as the rows.
std::optional<LeaderboardWrapper> ParseLeaderboard(std::string_view body);
// A name from the server as one harmless line: no control or direction characters.
std::string PlainName(std::string_view name);

}  // namespace GameServer
}  // namespace Tovra
