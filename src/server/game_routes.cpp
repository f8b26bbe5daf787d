/*
 * Turns web requests into GameStore calls and builds the replies by hand. A handler that takes a
 * player id lowers its case, checks the fields and calls the store once they pass; the outcome
 * then picks the reply. Registration, renaming and scores answer in plain text, boards and coins
 * in JSON. The handlers keep no state of their own beyond a reference to the store.
 */
#include "server/game_routes.h"

#include "server/http_routes.h"

#include <algorithm>

#include "server/game_store.h"
#include "server/player_names.h"

namespace Tovra {
namespace {

using Outcome = GameStore::Outcome;

std::string Field(const HttpRequest& request, const char* name) { return request.Param(name); }

// Ids are compared and stored in lower case, so the same id sent in capitals is the same player.
// The cast is needed because tolower is undefined for negative char values.
std::string LowerId(std::string id) {
  for (char& c : id) c = char(std::tolower(static_cast<unsigned char>(c)));
  return id;
}

// A name as a JSON string whose raw text holds no brace, so that rows can be told apart by their braces alone.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': quoted += "\\\""; break;
      case '\\': quoted += "\\\\"; break;
      case '{': quoted += "\\u007b"; break;
      case '}': quoted += "\\u007d"; break;
      default: quoted += c;
    }
  }
  return quoted + '"';
}

void Answer(HttpResponse& response, const std::string& body, const char* type = "text/plain; charset=utf-8") {
  response.status = 200;
  response.SetContent(body, type);
}

void AnswerJson(HttpResponse& response, const std::string& body) {
  Answer(response, body, "application/json; charset=utf-8");
}

// Persian, for the player to read; none of these holds a Latin letter.
constexpr const char* kBadId = "شناسهٔ بازیکن نامعتبر است.";
constexpr const char* kBadName =
    "نام باید دست\u200cکم ۳ حرف یا رقم و حداکثر ۳۲ نویسه داشته باشد، بی نویسهٔ نامرئی یا کنترلی.";
constexpr const char* kNameTaken = "این نام را بازیکن دیگری گرفته است؛ نام دیگری انتخاب کنید.";
constexpr const char* kBadPhone = "شماره تلفن باید ۷ تا ۱۵ رقم باشد.";
constexpr const char* kUnknown = "این بازیکن ثبت\u200cنام نکرده است.";
constexpr const char* kBadAmount = "مقدار نامعتبر است.";

// For failed outcomes: whatever is not NameTaken, Done included, comes out as the unknown-player
// text.
const char* Refusal(Outcome outcome) { return outcome == Outcome::NameTaken ? kNameTaken : kUnknown; }

// The error goes in unescaped, so pass fixed words without quotes or backslashes.
std::string JsonRefusal(const char* error) { return std::string("{\"success\":false,\"error\":\"") + error + "\"}"; }

}  // namespace

// Accepts 36 characters, hyphens at the four listed places and hexadecimal digits elsewhere,
// grouped 8-4-4-4-12. Capitals pass too, so callers lower the case themselves before using the id
// as a key.
bool IsPlayerId(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// An empty id is refused here; the coin handlers test for it first, because there it means that
// the client gave none.
bool IsRequestId(const std::string& text) {
  return !text.empty() && text.size() <= 64 &&
         std::ranges::all_of(text, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; });
}

std::optional<int64_t> ParseAmount(const std::string& text) {
  // Ten digits at most keeps the sum below far inside 64 bits, so it cannot overflow before the
  // range check.
  if (text.empty() || text.size() > 10) return std::nullopt;
  int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // "007" is read as 7, while "0" is refused here and "-5" or "+5" already at the sign.
  if (value < 1 || value > GameStore::kMostAmount) return std::nullopt;
  return value;
}

std::string LeaderboardReply(GameStore& store, bool green) {
  std::string body = "[";
  for (const BoardRow& row : green ? store.GreenBoard() : store.DriftBoard()) {
    // Beyond the opening bracket there is already a row, so a comma is due. An empty board gives
    // [].
    if (body.size() > 1) body += ',';
    body += "{\"player_name\":" + Quoted(row.name) + ",\"score\":" + std::to_string(row.score) + '}';
  }
  return body + ']';
}

// The handlers capture the store by reference, so it must outlive the routes.
void AddGameRoutes(HttpRoutes& http, GameStore& store) {
  http.Post("/register_user.php", [&store](const HttpRequest& request, HttpResponse& response) {
    const std::string id = LowerId(Field(request, "player_id")), name = Field(request, "player_name");
    const std::string phone = Field(request, "phone");
    // The first failing check decides the message, and the store is not called with a field that
    // failed.
    if (!IsPlayerId(id)) return Answer(response, kBadId);
    if (!IsPlayerName(name)) return Answer(response, kBadName);
    if (!IsPhone(phone)) return Answer(response, kBadPhone);
    const Outcome outcome = store.Register(id, name, phone);
    Answer(response, outcome == Outcome::Done ? "success" : Refusal(outcome));
  });

  http.Post("/update_name.php", [&store](const HttpRequest& request, HttpResponse& response) {
    const std::string id = LowerId(Field(request, "player_id")), name = Field(request, "player_name");
    if (!IsPlayerId(id)) return Answer(response, kBadId);
    if (!IsPlayerName(name)) return Answer(response, kBadName);
    const Outcome outcome = store.Rename(id, name);
    Answer(response, outcome == Outcome::Done ? "success" : Refusal(outcome));
  });

  http.Post("/submit_score.php", [&store](const HttpRequest& request, HttpResponse& response) {
    const std::string id = LowerId(Field(request, "player_id"));
    const std::optional<int64_t> score = ParseAmount(Field(request, "score"));
    if (!score) return Answer(response, kBadAmount);
    // A malformed id counts as an unknown player without asking the store. The score was checked
    // first, so a bad score is reported whatever the id.
    const Outcome outcome = IsPlayerId(id) ? store.AddScore(id, *score) : Outcome::UnknownPlayer;
    Answer(response, outcome == Outcome::Done ? "success" : kUnknown);
  });

  http.Get("/leaderboard.php", [&store](const HttpRequest&, HttpResponse& response) {
    AnswerJson(response, LeaderboardReply(store, false));
  });
  http.Get("/green_leaderboard.php", [&store](const HttpRequest&, HttpResponse& response) {
    AnswerJson(response, LeaderboardReply(store, true));
  });

  http.Post("/submit_green_coins.php", [&store](const HttpRequest& request, HttpResponse& response) {
    const std::string id = LowerId(Field(request, "player_id"));
    const std::optional<int64_t> coins = ParseAmount(Field(request, "coins"));
    const std::string pushId = Field(request, "push_id");
    if (!coins) return AnswerJson(response, JsonRefusal("invalid_amount"));
    // A push without an id is let through, and the store receives the empty string; a given id
    // must be well formed.
    if (!pushId.empty() && !IsRequestId(pushId)) return AnswerJson(response, JsonRefusal("invalid_push_id"));
    const Outcome outcome = IsPlayerId(id) ? store.AddGreenCoins(id, *coins, pushId) : Outcome::UnknownPlayer;
    AnswerJson(response, outcome == Outcome::Done ? "{\"success\":true}" : JsonRefusal("unknown_player"));
  });

  http.Get("/get_green_coins.php", [&store](const HttpRequest& request, HttpResponse& response) {
    const std::string id = LowerId(Field(request, "player_id"));
    // Empty for a malformed id as well as when the store has no answer, and both get the same
    // reply.
    const std::optional<int64_t> coins = IsPlayerId(id) ? store.GreenCoins(id) : std::nullopt;
    AnswerJson(response, coins ? "{\"success\":true,\"coins\":" + std::to_string(*coins) + '}'
                               : std::string("{\"success\":false,\"coins\":0}"));
  });

  http.Post("/withdraw_green_coins.php", [&store](const HttpRequest& request, HttpResponse& response) {
    const std::string id = LowerId(Field(request, "player_id"));
    const std::optional<int64_t> amount = ParseAmount(Field(request, "amount"));
    const std::string requestId = Field(request, "withdrawal_id");
    if (!amount) return AnswerJson(response, JsonRefusal("invalid_amount"));
    if (!requestId.empty() && !IsRequestId(requestId))
      return AnswerJson(response, JsonRefusal("invalid_withdrawal_id"));
    // Starts as the amount asked for, and the store may write another through the pointer. The
    // reply reports this value, so a client should book what it reads here and not what it asked
    // for.
    int64_t taken = *amount;
    const Outcome outcome = IsPlayerId(id) ? store.Withdraw(id, *amount, requestId, &taken) : Outcome::UnknownPlayer;
    if (outcome == Outcome::Done) {
      return AnswerJson(response, "{\"success\":true,\"amount\":" + std::to_string(taken) + '}');
    }
    // Only a short balance has its own word; the other failures count as an unknown player.
    AnswerJson(response, JsonRefusal(outcome == Outcome::NotEnough ? "insufficient_coins" : "unknown_player"));
  });
}

}  // namespace Tovra
