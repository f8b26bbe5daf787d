#include "services/game_server.h"

#include "platform/core/json.h"
#include "platform/core/text.h"

namespace Tovra::GameServer {
namespace {

bool Answered(const WebRequest& reply) { return reply->Succeeded(); }

// Characters that would break a row or reorder the text around them; the zero-width non-joiner stays.
bool IsDisturbing(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0x2028 || c == 0x2029 || c == 0x061C || c == 0xFEFF;
}

}  // namespace

std::string Url(std::string_view path) { return Network::Url(path); }

WebRequest Get(std::string url, float timeout) {
  WebRequest request = WebRequest::Get(std::move(url));
  request->timeout = timeout;
  request->mostBytes = kLargestReply;
  return request;
}

WebRequest Post(std::string url, const WebRequest::Form& form) {
  WebRequest request = WebRequest::Post(std::move(url), form);
  request->mostBytes = kLargestReply;
  return request;
}

bool IsRefusalObject(std::string_view body) {
  const std::optional<Json> reply = Json::Parse(body);
  return reply && reply->IsObject() && (*reply)["success"].IsBool() && !(*reply)["success"].AsBool();
}

bool RegistrationAccepted(const WebRequest& reply) {
  const std::string body = ToLower(reply->Body());
  return Answered(reply) && !IsRefusalObject(reply->Body()) &&
         (Contains(body, "success") || Contains(body, "registered") || Contains(body, "ok"));
}

bool NameChangeAccepted(const WebRequest& reply) {
  return Answered(reply) && !IsRefusalObject(reply->Body()) && Contains(reply->Body(), "success");
}

bool GreenCoinsAccepted(const WebRequest& reply) {
  return Answered(reply) && !IsRefusalObject(reply->Body()) && Contains(reply->Body(), "true");
}

bool WithdrawalAccepted(const WebRequest& reply) {
  return Answered(reply) && !IsRefusalObject(reply->Body()) && Contains(reply->Body(), "\"success\":true");
}

std::optional<LeaderboardWrapper> ParseLeaderboard(std::string_view body) {
  std::string text = Trim(body);
  if (text.starts_with('[')) text = "{\"items\":" + text + "}";
  const std::optional<Json> parsed = Json::Parse(text);
  if (!parsed) return std::nullopt;
  LeaderboardWrapper wrapper;
  for (const Json& row : (*parsed)["items"].Items()) {
    if (!row.IsObject()) continue;
    wrapper.items.push_back({row["player_name"].AsString(), row["score"].AsInt()});
  }
  return wrapper;
}

std::string PlainName(std::string_view name) {
  std::u32string letters = DecodeUtf8(name);
  std::erase_if(letters, IsDisturbing);
  return EncodeUtf8(letters);
}

}  // namespace Tovra::GameServer
