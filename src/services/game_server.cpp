#include "services/game_server.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <random>

#include "platform/core/json.h"
#include "platform/core/random.h"
#include "platform/core/text.h"

namespace Tovra::GameServer {
namespace {

bool Answered(const WebRequest& reply) { return reply->Succeeded(); }

// Strict UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    size_t length = 1;
    char32_t least = 0;
    char32_t c = lead;
    if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, least = 0x10000, c = lead & 0x07;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, least = 0x800, c = lead & 0x0F;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, least = 0x80, c = lead & 0x1F;
    } else if (lead >= 0x80) {
      return false;
    }
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) return false;
      c = (c << 6) | (byte(i + k) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

bool IsWordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// `word` stands in `text` on its own, not as part of a longer word.
bool HasWord(std::string_view text, std::string_view word) {
  const bool openStart = IsWordByte(word.front()), openEnd = IsWordByte(word.back());
  for (size_t at = text.find(word); at != text.npos; at = text.find(word, at + 1)) {
    const size_t end = at + word.size();
    const bool startFree = !openStart || at == 0 || !IsWordByte(text[at - 1]);
    const bool endFree = !openEnd || end == text.size() || !IsWordByte(text[end]);
    if (startFree && endFree) return true;
  }
  return false;
}

// What a reply's body is: the server's own words, a JSON document (whole or broken), a page of markup such as a
// proxy's error page, or bytes that are not text at all.
enum class BodyKind { Words, Document, BrokenDocument, Markup, NotText };

// A leading byte-order mark is skipped. When the reply opens with lines of warnings before its document, the
// document is what counts: the first line that opens one starts it, and it runs to the end.
BodyKind Read(std::string_view body, std::optional<Json>& document, std::string& text) {
  if (!IsValidUtf8(body)) return BodyKind::NotText;
  text = Trim(body);
  if (text.starts_with("\xEF\xBB\xBF")) text = Trim(std::string_view(text).substr(3));
  const auto opensDocument = [](std::string_view line) { return line.starts_with('{') || line.starts_with('['); };
  std::string_view rest = text;
  while (!opensDocument(rest)) {
    const size_t lineEnd = rest.find('\n');
    if (lineEnd == rest.npos) break;
    rest.remove_prefix(lineEnd + 1);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
  }
  if (opensDocument(rest)) {
    document = Json::Parse(rest);
    return document ? BodyKind::Document : BodyKind::BrokenDocument;
  }
  if (text.starts_with('<') || Contains(text, "\n<")) return BodyKind::Markup;
  return BodyKind::Words;
}

bool Accepted(const WebRequest& reply, const std::function<bool(const std::string& text)>& words) {
  if (!Answered(reply)) return false;
  std::optional<Json> document;
  std::string text;
  switch (Read(reply->Body(), document, text)) {
    case BodyKind::Words: return words(text);
    case BodyKind::Document: return (*document)["success"].IsBool() && (*document)["success"].AsBool();
    case BodyKind::BrokenDocument:
    case BodyKind::Markup:
    case BodyKind::NotText: return false;
  }
  return false;
}

// Whether the reply is the server's own, whole answer, so that what it says about the request can be trusted.
bool ReadWhole(const WebRequest& reply) {
  if (!Answered(reply)) return false;
  std::optional<Json> document;
  std::string text;
  const BodyKind kind = Read(reply->Body(), document, text);
  return kind == BodyKind::Words || kind == BodyKind::Document;
}

// Characters that would break a row or reorder the text around them; the zero-width non-joiner stays.
bool IsDisturbing(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0x2028 || c == 0x2029 || c == 0x061C || c == 0xFEFF;
}

}  // namespace

std::string Url(std::string_view path) { return Network::Url(path); }

std::string RequestId() {
  // Not the game's own source, which a test may seed the same way in every run.
  std::random_device entropy;
  return RandomSource(uint64_t{entropy()} << 32 | entropy()).Guid();
}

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
    return HasWord(lower, "success") || HasWord(lower, "registered") || HasWord(lower, "ok");
  });
}

bool NameChangeAccepted(const WebRequest& reply) {
  return Accepted(reply, [](const std::string& text) { return HasWord(text, "success"); });
}

bool GreenCoinsAccepted(const WebRequest& reply) {
  return Accepted(reply, [](const std::string& text) { return HasWord(text, "true"); });
}

bool WithdrawalAccepted(const WebRequest& reply) {
  return Accepted(reply, [](const std::string& text) { return HasWord(text, "\"success\":true"); });
}

bool GreenCoinsRefused(const WebRequest& reply) { return ReadWhole(reply) && !GreenCoinsAccepted(reply); }

bool WithdrawalRefused(const WebRequest& reply) { return ReadWhole(reply) && !WithdrawalAccepted(reply); }

bool WithdrawalShortOfCoins(const WebRequest& reply) {
  constexpr std::string_view kShort = "insufficient_coins";
  if (!Answered(reply) || WithdrawalAccepted(reply)) return false;
  std::optional<Json> document;
  std::string text;
  switch (Read(reply->Body(), document, text)) {
    case BodyKind::Words: return HasWord(text, kShort);
    case BodyKind::Document:
      return std::ranges::any_of(document->Fields(), [&](const auto& member) {
        return member.second.IsString() && Contains(member.second.AsString(), kShort);
      });
    case BodyKind::BrokenDocument:
    case BodyKind::Markup:
    case BodyKind::NotText: return false;
  }
  return false;
}

std::optional<int> WholeNumber(const Json& value, int least, int most) {
  if (!value.IsNumber()) return std::nullopt;
  const double number = value.AsNumber();
  if (number != std::trunc(number) || number < least || number > most) return std::nullopt;
  return int(number);
}

std::optional<LeaderboardWrapper> ParseLeaderboard(std::string_view body) {
  std::string text = Trim(body);
  if (text.starts_with('[')) text = "{\"items\":" + text + "}";
  const std::optional<Json> parsed = Json::Parse(text);
  // Some other answer, such as a bare acknowledgement, is not a board, not even an empty one.
  if (!parsed || !(*parsed)["items"].IsArray()) return std::nullopt;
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
