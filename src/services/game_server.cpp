#include "services/game_server.h"

#include <algorithm>
#include <functional>

#include "platform/core/json.h"
#include "platform/core/text.h"

namespace Tovra::GameServer {
namespace {

bool Answered(const WebRequest& reply) { return reply->Succeeded(); }

// What a reply's body is: the server's own words, a JSON document (whole or broken), or a page of markup such as a
// proxy's error page.
enum class BodyKind { Words, Document, BrokenDocument, Markup };

BodyKind Read(std::string_view body, std::optional<Json>& document) {
  const std::string text = Trim(body);
  if (text.starts_with('<')) return BodyKind::Markup;
  if (!text.starts_with('{') && !text.starts_with('[')) return BodyKind::Words;
  document = Json::Parse(text);
  return document ? BodyKind::Document : BodyKind::BrokenDocument;
}

bool Accepted(const WebRequest& reply, const std::function<bool(const std::string& body)>& words) {
  if (!Answered(reply)) return false;
  std::optional<Json> document;
  switch (Read(reply->Body(), document)) {
    case BodyKind::Words: return words(reply->Body());
    case BodyKind::Document: return (*document)["success"].IsBool() && (*document)["success"].AsBool();
    case BodyKind::BrokenDocument:
    case BodyKind::Markup: return false;
  }
  return false;
}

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
  request->stallTimeout = kStallSeconds;
  request->mostBytes = kLargestReply;
  return request;
}

WebRequest Post(std::string url, const WebRequest::Form& form) {
  WebRequest request = WebRequest::Post(std::move(url), form);
  request->stallTimeout = kStallSeconds;
  request->mostBytes = kLargestReply;
  return request;
}

bool RegistrationAccepted(const WebRequest& reply) {
  return Accepted(reply, [](const std::string& body) {
    const std::string lower = ToLower(body);
    return Contains(lower, "success") || Contains(lower, "registered") || Contains(lower, "ok");
  });
}

bool NameChangeAccepted(const WebRequest& reply) {
  return Accepted(reply, [](const std::string& body) { return Contains(body, "success"); });
}

bool GreenCoinsAccepted(const WebRequest& reply) {
  return Accepted(reply, [](const std::string& body) { return Contains(body, "true"); });
}

bool WithdrawalAccepted(const WebRequest& reply) {
  return Accepted(reply, [](const std::string& body) { return Contains(body, "\"success\":true"); });
}

bool WithdrawalShortOfCoins(const WebRequest& reply) {
  constexpr std::string_view kShort = "insufficient_coins";
  if (!Answered(reply) || WithdrawalAccepted(reply)) return false;
  std::optional<Json> document;
  switch (Read(reply->Body(), document)) {
    case BodyKind::Words: return Contains(reply->Body(), kShort);
    case BodyKind::Document:
      return std::ranges::any_of(document->Fields(), [&](const auto& member) {
        return member.second.IsString() && Contains(member.second.AsString(), kShort);
      });
    case BodyKind::BrokenDocument:
    case BodyKind::Markup: return false;
  }
  return false;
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
