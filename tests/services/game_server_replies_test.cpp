/*
 * Feeds hand-made replies to the functions that decide what a server answer means, with no scene
 * and no real connection. A reply passes through several gates: it must have arrived with a good
 * status, be valid text, and then be judged either as JSON by its fields or as plain text by whole
 * words. Accepted and refused are separate questions, and a damaged reply gets no for both. The
 * last tests cover leaderboard rows and the names shown in them.
 */
#include <gtest/gtest.h>

#include "services/game_server.h"

namespace Tovra {
namespace {

// The request is never sent: head, body and end are handed to it in the order in which a real
// transfer would deliver them.
WebRequest Answered(const std::string& body, int status = 200) {
  WebRequest reply = WebRequest::Get("http://127.0.0.1/");
  reply->ReceiveHead(status, {});
  reply->ReceiveData(body);
  reply->Finish();
  return reply;
}

TEST(GameServerReplies, PlainTextIsJudgedByEachEndpointsWordsAndJsonOnlyByWhatItParsesTo) {
  using Judge = bool (*)(const WebRequest&);
  const Judge registration = GameServer::RegistrationAccepted, rename = GameServer::NameChangeAccepted,
              push = GameServer::GreenCoinsAccepted, withdrawal = GameServer::WithdrawalAccepted;
  // Registration takes its words in any case, as in "oK", while a rename wants "success" in small
  // letters. A body that begins as JSON is never searched for words, even when cut off: "not true
  // would otherwise pass for a push because of its last word. In JSON only a success field that is
  // the boolean true counts, so the text "true" and a status of "ok" are both turned down.
  const struct {
    Judge judge;
    std::string body;
    int status;
    bool accepted;
  } cases[] = {
      {registration, "oK", 200, true},
      {registration, "Player REGISTERED", 200, true},
      {registration, "Success", 200, true},
      {registration, "{\"success\":false,\"message\":\"not ok\"}", 200, false},
      {registration, "{ \"success\" : false }", 200, false},
      {registration, "success", 500, false},
      {registration, "نام تکراری است.", 200, false},
      {registration, "{\"success\":false,\"error\":\"name_tak", 200, false},
      {registration, "<html><title>502 Bad Gateway</title><p>Whatever you were looking for, try later.</html>", 200,
       false},
      {registration, " {\"success\":true} ", 200, true},
      {registration, "{\"status\":\"ok\"}", 200, false},
      {rename, "success", 200, true},
      {rename, "Success", 200, false},
      {rename, "{\"success\":false}", 200, false},
      {push, "{\"success\":true}", 200, true},
      {push, "true", 200, true},
      {push, "<html>true</html>", 503, false},
      {push, "{\"success\":false,\"retry\":true}", 200, false},
      {push, "{\"success\":false,\"error\":\"not true", 200, false},
      {push, "[true]", 200, false},
      {withdrawal, "{\"success\":true,\"amount\":10000}", 200, true},
      {withdrawal, "{\"success\": true}", 200, true},
      {withdrawal, "{\"success\":\"true\"}", 200, false},
      {withdrawal, "{\"success\":false,\"error\":\"insufficient_coins\"}", 200, false},
  };
  for (const auto& [judge, body, status, accepted] : cases) {
    EXPECT_EQ(judge(Answered(body, status)), accepted) << body << " with " << status;
  }
  // The error code counts as a field of complete JSON or as a bare word, but not inside JSON that
  // breaks off.
  for (const auto& [body, shortOfCoins] :
       std::vector<std::pair<std::string, bool>>{{"{\"success\":false,\"error\":\"insufficient_coins\"}", true},
                                                 {"insufficient_coins", true},
                                                 {"{\"success\":false,\"error\":\"insufficient_coins", false},
                                                 {"{\"success\":false,\"error\":\"unknown_player\"}", false}}) {
    EXPECT_EQ(GameServer::WithdrawalShortOfCoins(Answered(body)), shortOfCoins) << body;
  }
  WebRequest unanswered = WebRequest::Get("http://127.0.0.1/");
  // Finishing with an error and no head stands for a request that never got a status.
  unanswered->Finish("Could not connect");
  EXPECT_FALSE(GameServer::RegistrationAccepted(unanswered));
}

// Servers put a byte-order mark or a line of warnings before their reply, and words turn up inside other words.
TEST(GameServerReplies, AReplyIsJudgedPastAByteOrderMarkOrWarningLinesAndByWholeWordsOfValidText) {
  using Judge = bool (*)(const WebRequest&);
  const Judge registration = GameServer::RegistrationAccepted, rename = GameServer::NameChangeAccepted,
              push = GameServer::GreenCoinsAccepted, withdrawal = GameServer::WithdrawalAccepted;
  const std::string bom = "\xEF\xBB\xBF";
  // The line break ends the warning, so the real reply starts on a line of its own and is judged
  // from there.
  const std::string notice = "Notice: Undefined index: phone in /var/www/register_user.php on line 3\n";
  // Several refused texts hold an accepted word inside a longer one: "ok" in "broken", "success"
  // in "successful", "true" in "untrue". An underscore also joins words, which is why
  // "player_registered" fails, while punctuation ends one, so "Success!" and "saved: true" pass.
  const struct {
    Judge judge;
    std::string body;
    bool accepted;
  } cases[] = {
      {push, bom + "{\"success\":false,\"retry\":true}", false},
      {push, bom + "{\"success\":true}", true},
      {push, "\r\n" + bom + " true", true},
      {registration, bom + "{\"success\":false,\"error\":\"taken\"}", false},
      {registration, bom + "<html><p>Take a look later</p></html>", false},
      {registration, bom + "OK", true},
      {registration, notice + "{\"success\":false,\"error\":\"taken\"}", false},
      {registration, notice + "{\"success\":true}", true},
      {push, "<br />\n<b>Warning</b>: on line <b>3</b><br />\r\n{\"success\":true}\n", true},
      {push, notice + "{\"success\":false,\"error\":\"not true", false},
      {push, notice + "<html>true</html>", false},
      {registration, "Error: session token broken", false},
      {registration, "Success!", true},
      {registration, "player_registered", false},
      {rename, "Rename unsuccessful", false},
      {rename, "Rename successful", false},
      {rename, "success.", true},
      {push, "Error: untrue amount", false},
      {push, "saved: true", true},
      {push, "true\xFF", false},
      {push, "\xC0\xAEtrue", false},
      {registration, "success \xED\xA0\x80", false},
      {registration, "ثبت شد: ok", true},
      {withdrawal, "\"success\":trueish", false},
      {withdrawal, "result \"success\":true", true},
  };
  // One invalid UTF-8 sequence spoils the whole reply, even beside an accepted word. The table has
  // a byte that UTF-8 never uses (FF), an overlong form (C0 AE) and an encoded surrogate (ED A0
  // 80).
  for (const auto& [judge, body, accepted] : cases) EXPECT_EQ(judge(Answered(body)), accepted) << body;
  EXPECT_FALSE(GameServer::WithdrawalShortOfCoins(Answered("not_insufficient_coins_at_all")));
  EXPECT_TRUE(
      GameServer::WithdrawalShortOfCoins(Answered(bom + "{\"success\":false,\"error\":\"insufficient_coins\"}")));
}

// Only the server's own readable answer says that a push or withdrawal was not carried out; anything else leaves it
// unknown, and the request is sent again as it was.
TEST(GameServerReplies, ARefusalIsTheServersOwnAnswerAndAnUnreadableReplyIsNeither) {
  // Refused is not the opposite of accepted. The body {"success":false} is a refusal with status
  // 200 but, with 502, neither one, since the status does not vouch for who wrote it. Taking a
  // cut-off reply for a refusal could undo a payment that the server had in fact made.
  const struct {
    std::string body;
    int status;
    bool refused;
  } cases[] = {
      {"{\"success\":false,\"error\":\"unknown_player\"}", 200, true},
      {"Error: untrue amount", 200, true},
      {"{\"success\":true}", 200, false},
      {"{\"success\":false,\"error\":\"not tr", 200, false},
      {"<html>Bad Gateway</html>", 200, false},
      {"{\"success\":false}", 502, false},
      {"\xFF{\"success\":false}", 200, false},
  };
  for (const auto& [body, status, refused] : cases) {
    EXPECT_EQ(GameServer::GreenCoinsRefused(Answered(body, status)), refused) << body;
    EXPECT_EQ(GameServer::WithdrawalRefused(Answered(body, status)), refused) << body;
  }
}

TEST(GameServerReplies, LeaderboardBodiesAreReadWrappedOrNot) {
  const struct {
    std::string body;
    // No value means that the body is not a leaderboard, which differs from a leaderboard with no
    // rows. A list wrapped in an object is found only under "items", so {"rows":[]} gives no value
    // while [] gives an empty board.
    std::optional<std::vector<std::pair<std::string, int>>> rows;
  } cases[] = {
      {"  [ ]  \n", {{}}},
      {"[{\"player_name\":\"a\",\"score\":3},{\"player_name\":\"b\",\"score\":2}]", {{{"a", 3}, {"b", 2}}}},
      {"{\"items\":[{\"player_name\":\"a\",\"score\":1,\"player_id\":\"x\"}]}", {{{"a", 1}}}},
      {"[{\"score\":5},{\"player_name\":\"c\"},7,{\"player_name\":3,\"score\":\"12\"}]",
       {{{"", 5}, {"c", 0}, {"", 0}}}},
      {"{\"rows\":[]}", std::nullopt},
      {"{\"status\":\"ok\"}", std::nullopt},
      {"{\"items\":\"none\"}", std::nullopt},
      {"<html>502 Bad Gateway</html>", std::nullopt},
      {"[{\"player_name\":\"a\"", std::nullopt},
  };
  // Damaged rows are mended where possible: of the four elements in the mixed case the bare 7 is
  // skipped, and the other three stay with "" or 0 for a field that is absent or of the wrong
  // type. The text "12" is not turned into a number.
  for (const auto& [body, rows] : cases) {
    const std::optional<LeaderboardWrapper> board = GameServer::ParseLeaderboard(body);
    // Stopping here on a mismatch keeps *rows below from being read when it holds nothing.
    ASSERT_EQ(board.has_value(), rows.has_value()) << body;
    if (!board) continue;
    std::vector<std::pair<std::string, int>> read;
    for (const LeaderboardEntry& entry : board->items) read.emplace_back(entry.player_name, entry.score);
    EXPECT_EQ(read, *rows) << body;
  }
}

TEST(GameServerReplies, ANameFromTheServerIsOneLineThatCannotReorderItsRow) {
  // The zero-width non-joiner must survive, because Persian spelling uses it within words.
  EXPECT_EQ(GameServer::PlainName("علی\u200cرضا"), "علی\u200cرضا");
  EXPECT_EQ(GameServer::PlainName("a\nb\tc\u202Edcba\u2066x\u2069\u200F"), "abcdcbax");
}

}  // namespace
}  // namespace Tovra
