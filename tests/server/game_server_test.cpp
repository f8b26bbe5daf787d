/*
 * Sends the game server the requests a game would send and checks its replies, its limits and what
 * its SQLite records keep. The fixture starts a server on a temporary folder; its helpers encode a
 * form, run one transfer and return the status and body. Tests that need other records replace the
 * server and must then read its address again. Replies are compared with exact text or judged by
 * TakenAsAccepted, which looks for the words a client takes as a yes. Raw sockets, a hook on
 * SQLite's connections and a server in its own process serve the tests of slow clients, a full
 * disk and a kill.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <atomic>
#include <thread>

#include "platform/core/text.h"
#include "platform/net/http.h"
#include "platform/net/web_request.h"
#include "server/server.h"
#include "services/game_server.h"
#include "support/temp_folder.h"

namespace Tovra {
namespace {

using Form = std::vector<std::pair<std::string, std::string>>;

struct Reply {
  // Zero means that no reply has been stored yet; the full-disk test loops on it until the first
  // refusal.
  int status = 0;
  std::string body;
};

// Names and values are encoded apart from the signs that join them, so a value may hold & or =
// itself: {a, 1} and {b, x&y} give a=1&b=x%26y. An empty form gives an empty body.
std::string Encode(const Form& form) {
  std::string body;
  for (const auto& [name, value] : form)
    body += (body.empty() ? "" : "&") + Network::PercentEncode(name) + '=' + Network::PercentEncode(value);
  return body;
}

// Builds a request without starting it. An empty form keeps the transfer's default method and
// sends no body, which is how the tests make their GET requests. The shared pointer lets the
// caller read the result after the transport has run it.
std::shared_ptr<HttpTransfer> Transfer(const std::string& url, const Form& form) {
  auto transfer = std::make_shared<HttpTransfer>();
  transfer->url = url;
  if (!form.empty()) {
    transfer->method = "POST";
    transfer->requestHeaders["Content-Type"] = "application/x-www-form-urlencoded";
    transfer->requestBody = Encode(form);
  }
  return transfer;
}

// Gives each number its own id in the shape of a UUID, with the number padded to the last twelve
// digits: 42 ends in 000000000042.
std::string Id(int number) { return Format("00000000-0000-4000-8000-{0:000000000000}", number); }

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder and a
// server of its own, and small player numbers can be used again from test to test.
class GameServerTest : public testing::Test {
 protected:
  // Relies on lockstep pacing: after one Start and one Poll the result is read at once, without a
  // loop. Whatever the status, the reply is handed back for the test to judge.
  Reply Call(const std::string& path, const Form& form = {}) {
    const auto transfer = Transfer(address + path, form);
    http->Start(transfer);
    http->Poll();
    return {transfer->Status(), transfer->Body()};
  }
  // Every player gets the same phone, so a refusal seen through this helper comes from the id or
  // the name.
  std::string Register(int number, const std::string& name) {
    return Call("/register_user.php", {{"player_id", Id(number)}, {"player_name", name}, {"phone", "09120000000"}})
        .body;
  }
  // Takes the coins as text so that malformed amounts can be sent too. No push_id goes along, so
  // two equal pushes count as two.
  std::string Push(int number, const std::string& coins) {
    return Call("/submit_green_coins.php", {{"player_id", Id(number)}, {"player_name", "x"}, {"coins", coins}}).body;
  }
  std::string Coins(int number) { return Call("/get_green_coins.php?player_id=" + Id(number)).body; }
  // Stops the server and leaves a records file made by these statements in a folder of its own, which it returns.
  std::string OlderRecords(const std::string& statements) {
    // The fixture's server is gone after this, so the caller must start one on the returned folder
    // and renew the address before the next Call.
    server.reset();
    const std::string older = folder / "older";
    std::filesystem::create_directories(older);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open((older + "/players.db").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the return, so that the server finds the file complete and held by nobody
    // else.
    sqlite3_close(db);
    return older;
  }

  // The order of these members matters: the server is built from the folder and the address from
  // the server, and destruction in reverse stops the server before its folder goes.
  TempFolder folder;
  std::optional<Server> server{std::in_place, ServerOptions{.dataFolder = folder / "server"}};
  // A copy taken once. It does not follow a server that is put in place later, so tests that do so
  // assign it again.
  std::string address = server->Address();
  std::shared_ptr<Http> http = MakeSystemHttp(HttpPacing::Lockstep);
};

// What a client that reads each reply as the protocol says would take for acceptance.
bool TakenAsAccepted(std::string_view path, const std::string& body) {
  // Only a registration is read without regard to case, and there even the letters ok inside a
  // longer word count as a yes. A refusal must therefore avoid these letters altogether, not just
  // the whole words.
  const std::string lower = ToLower(body);
  if (path == GameServer::kRegister)
    return Contains(lower, "success") || Contains(lower, "registered") || Contains(lower, "ok");
  if (path == GameServer::kSubmitGreenCoins) return Contains(body, "true");
  if (path == GameServer::kWithdrawGreenCoins) return Contains(body, "\"success\":true");
  return Contains(body, "success");  // a rename, and a score whose reply the game does not read
}

// The three words mean name, identifier and phone: a refused registration has to tell the player
// which field is at fault.
bool RefusedInPersian(const std::string& body) {
  return Contains(body, "نام") || Contains(body, "شناسه") || Contains(body, "تلفن");
}

// Letters and digits of any script count towards the three, other signs do not: a.b has three
// characters but only two that count. The upper bound lies between the 32 letters that pass and
// the 33 that fail.
TEST_F(GameServerTest, ANameHasThreeLettersOrDigitsAndNothingInvisible) {
  // The zero-width non-joiner U+200C is ordinary in Persian spelling, so it passes between two
  // letters, but not at either end, doubled or next to a digit. The rows with raw \x bytes are not
  // valid UTF-8: a cut sequence, an overlong form and a surrogate. Accepted names share one
  // database, so a new accepted row must not read like an earlier one.
  const struct {
    std::string name;
    bool accepted;
  } cases[] = {
      {"abc", true},
      {"علی", true},
      {"۱۲۳", true},
      {"تست\u200cکننده", true},
      {"Drift King", true},
      {std::string(32, 'z'), true},
      {"ab", false},
      {"a.b", false},
      {"   ", false},
      {"\u200b\u200b\u200b", false},
      {"\u200c\u200c\u200c", false},
      {"\u3164\u3164\u3164", false},  // a filler that draws nothing
      {"\u0640\u0640\u0640", false},  // stretching alone
      {" abc", false},
      {"abc\u00a0", false},
      {"abc\u200f", false},
      {"\u200eabc", false},
      {"ab\u202ecd", false},
      {"ab\u2067cd", false},
      {"\ufeffabc", false},
      {"abc\u2028def", false},
      {"ab\u200bcd", false},
      {"\u200cعلی", false},
      {"علی\u200c", false},
      {"علی\u200c\u200cرضا", false},
      {"abc\u200d1", false},
      {std::string(33, 'y'), false},
      {"new\nline", false},
      {"bad\xC3(", false},
      {"over\xC0\xAFlong", false},
      {"surrogate\xED\xA0\x80", false},
      {"Jos\u00e9", true},
      {"Andre\u0301", true},
      {"\U0001d403\U0001d42b\U0001d422\U0001d41f\U0001d42d", true},  // mathematical bold
      {"\ufeb3\ufe8e\ufead\ufe8d", true},                            // presentation forms
      {"Shah\u2800ram", true},                                       // braille's empty cell, as a blank
      {"\u2800abc", false},
      {"abc\u2800", false},
      {"abc\u3000", false},
      {"ab\u2060cd", false},
      {"ab\u00adcd", false},
      {"ab\ufe0fcd", false},
      {"ab\U000e0061cd", false},  // a tag letter
      {"ab\u3164cd", false},
      {"ab\u115fcd", false},
      {"\u0639\u0644\u06cc\u200c\u06f2", false},  // a non-joiner before a digit
      {"\u06f2\u200c\u0639\u0644\u06cc", false},
      {"ab\ufffecd", false},
      {"ab\U0010ffffcd", false},
      {"ab\ue000cd", false},
      {"ab\U000f0000cd", false},
      {"ab\u0378cd", false},  // unassigned
  };
  int number = 1;
  for (const auto& [name, accepted] : cases) {
    // A new id for each row keeps a case from being taken for a player who is registered already.
    const Reply reply = Call(GameServer::kRegister.data(),
                             {{"player_id", Id(number++)}, {"player_name", name}, {"phone", "09120000000"}});
    // Refusals also come with 200; the body alone carries the outcome.
    EXPECT_EQ(reply.status, 200) << name;
    if (accepted) {
      EXPECT_EQ(reply.body, "success") << name;
    } else {
      EXPECT_FALSE(TakenAsAccepted(GameServer::kRegister, reply.body)) << name << ": " << reply.body;
      EXPECT_TRUE(RefusedInPersian(reply.body)) << reply.body;
    }
  }
}

// Names that read alike are one name: none of these is a second player beside the first.
TEST_F(GameServerTest, ANameThatReadsAsAnotherIsTaken) {
  ASSERT_EQ(Register(1, "PlayerAlpha"), "success");
  ASSERT_EQ(Register(2, "علی\u200cرضا"), "success");
  ASSERT_EQ(Register(3, "Drifter 7"), "success");
  // Each entry reads as one of the three names above through another route: case, marks that draw
  // nothing, full-width letters, a left-out non-joiner, Arabic letter forms, stretching, blanks,
  // or Persian and Arabic digits.
  const std::string alike[] = {"playeralpha",
                               "PLAYERALPHA",
                               "Player\u00adAlpha",
                               "PlayerAlpha\u2060",
                               "Player\u034fAlpha",
                               "PlayerAlpha\ufe0f",
                               "ＰｌａｙｅｒＡｌｐｈａ",
                               "علیرضا",
                               "علي\u200cرضا",
                               "عـلـی\u200cرضا",
                               "Drifter  7",
                               "Drifter\u00a07",
                               "Drifter ۷",
                               "Drifter ٧"};
  // This player tries the renames. Since each one must be refused, it stays Someone throughout,
  // and no attempt is ever compared with a name of its own.
  ASSERT_EQ(Register(4, "Someone"), "success");
  // Ids from 10 upwards keep clear of the four registered players.
  int number = 10;
  for (const std::string& name : alike) {
    const std::string registered =
        Call("/register_user.php", {{"player_id", Id(number++)}, {"player_name", name}, {"phone", "0912000"}}).body;
    EXPECT_FALSE(TakenAsAccepted(GameServer::kRegister, registered)) << name << ": " << registered;
    const std::string renamed = Call("/update_name.php", {{"player_id", Id(4)}, {"player_name", name}}).body;
    EXPECT_FALSE(TakenAsAccepted(GameServer::kUpdateName, renamed)) << name << ": " << renamed;
  }
  // The two replies are compared with each other, so their wording may change as long as it
  // changes for both.
  EXPECT_EQ(
      Call("/update_name.php", {{"player_id", Id(2)}, {"player_name", "playeralpha"}}).body,
      Call("/register_user.php", {{"player_id", Id(9)}, {"player_name", "PLAYERalpha"}, {"phone", "0912000"}}).body)
      << "renaming to a taken name is refused like registering one";
  // The check for a taken name must leave out the player who asks, or nobody could change the case
  // of their own name.
  EXPECT_EQ(Call("/update_name.php", {{"player_id", Id(1)}, {"player_name", "playerALPHA"}}).body, "success")
      << "a player's own name, written otherwise";
  EXPECT_EQ(Call("/update_name.php", {{"player_id", Id(2)}, {"player_name", "renamed"}}).body, "success");
  // Id 11 was refused in the loop, so it still belongs to no player and can register here. The
  // name was free only after player 2 gave it up in the line before.
  EXPECT_EQ(Register(11, "علی\u200cرضا"), "success") << "a name is free again once renamed";
}

// Pairs of names that a player would take for one name, and pairs that differ by a real letter or digit. The
// second of an alike pair is refused, as taken or as no name at all, for a new player and for a rename.
TEST_F(GameServerTest, NamesThatReadAlikeAreOnePlayer) {
  // Taken means that the second name reads as the first, NoName that it is refused whoever else
  // exists, and Distinct that both can be registered side by side.
  enum Second { Taken, NoName, Distinct };
  // The loop registers every first name and every Distinct second in one database, where they
  // stay. A new row must therefore not read like a name from an earlier row, or its first
  // registration already fails.
  const struct {
    std::string first, second;
    Second outcome;
  } pairs[] = {
      // composed and decomposed
      {"\u0622\u0631\u0634", "\u0627\u0653\u0631\u0634", Taken},                          // alef with madda
      {"\u0623\u0645\u06cc\u062f", "\u0627\u0654\u0645\u06cc\u062f", Taken},              // hamza above
      {"\u0625\u06cc\u0645\u0627\u0646", "\u0627\u0655\u06cc\u0645\u0627\u0646", Taken},  // hamza below
      {"\u0631\u0624\u06cc\u0627", "\u0631\u0648\u0654\u06cc\u0627", Taken},              // waw with hamza
      {"\u067e\u0627\u0626\u06cc\u0632", "\u067e\u0627\u064a\u0654\u06cc\u0632", Taken},  // yeh with hamza
      {"Ren\u00e9e", "Rene\u0301e", Taken},
      // presentation forms
      {"\u06a9\u0648\u0631\u0648\u0634", "\ufb8e\u0648\u0631\u0648\u0634", Taken},  // keheh
      {"\u0644\u0627\u0644\u0647", "\ufefb\u0644\u0647", Taken},                    // lam with alef
      {"\u0633\u0627\u0631\u0627", "\ufeb3\ufe8e\ufead\ufe8d", Taken},              // every letter
      {"\u06cc\u0627\u0633\u0645\u0646", "\ufbfe\u0627\u0633\u0645\u0646", Taken},  // Persian yeh
      {"\u06a9\u06cc\u0627\u0646", "\ufedb\u06cc\u0627\u0646", Taken},              // Arabic kaf
      // letters of other scripts and styles that look the same
      {"Sara", "S\u0430ra", Taken},                                            // Cyrillic a
      {"Drift", "\U0001d403\U0001d42b\U0001d422\U0001d41f\U0001d42d", Taken},  // mathematical bold
      {"Player1", "Playerl", Taken},
      {"Roya", "\uff32\uff4f\uff59\uff41", Taken},  // full width
      {"Mehdi", "MEHDI", Taken},
      {"\u06a9\u0627\u0648\u0647", "\u0643\u0627\u0648\u0647", Taken},                    // Arabic kaf
      {"\u0645\u06cc\u0646\u0627", "\u0645\u064a\u0646\u0627", Taken},                    // Arabic yeh
      {"\u0645\u0648\u0633\u06cc", "\u0645\u0648\u0633\u0649", Taken},                    // alef maksura
      {"\u0633\u06cc\u0627\u0648\u0634", "\u0633\u06cc\u0640\u0627\u0648\u0634", Taken},  // stretching
      {"Player 12", "Player \u06f1\u06f2", Taken},                                        // Persian digits
      {"Player 34", "Player \u0663\u0664", Taken},                                        // Arabic-Indic digits
      {"Player 56", "Player \uff15\uff16", Taken},                                        // full-width digits
      {"Player 78", "Player\u3000\u300078", Taken},
      {"Shah ram", "Shah\u2800ram", Taken},
      // marks that draw nothing, or no character
      {"Shahram", "Shahram\u2800", NoName},
      {"Kourosh", "Kourosh\ufffe", NoName},
      {"Dariush", "Dari\ue000ush", NoName},
      {"Bahram", "Bah\u2060ram", NoName},
      {"Babak", "Ba\u00adbak", NoName},
      {"Nima", "Ni\ufe0fma", NoName},
      {"Parsa", "Par\U000e0073sa", NoName},
      {"Arman", "Ar\u3164man", NoName},
      {"\u0646\u06cc\u0645\u0627\u06f2", "\u0646\u06cc\u0645\u0627\u200c\u06f2", NoName},
      // names that differ by a real letter or digit
      {"\u0645\u0647\u062f\u06cc", "\u0645\u0647\u0631\u06cc", Distinct},
      {"\u0632\u0647\u0631\u0627", "\u0632\u0647\u0631\u0647", Distinct},
      {"\u062d\u0633\u0646", "\u062d\u0633\u06cc\u0646", Distinct},
      {"\u0628\u0627\u0628\u06a9", "\u0628\u0627\u0646\u06a9", Distinct},
      {"\u0698\u0627\u0644\u0647", "\u0632\u0627\u0644\u0647", Distinct},
      {"Kamran", "Kamyar", Distinct},
      {"Player 7", "Player 8", Distinct},
  };
  ASSERT_EQ(Register(1, "Bystander"), "success");
  // Two refusals of known cause serve as the measure for the table: BYSTANDER is taken by player
  // 1, and ab has too few letters. Id 2 can be used for both because neither attempt registers it.
  const std::string taken = Register(2, "BYSTANDER");
  ASSERT_FALSE(TakenAsAccepted(GameServer::kRegister, taken)) << taken;
  const std::string noName = Register(2, "ab");
  // If both refusals had the same text, the loop could not tell Taken from NoName.
  ASSERT_NE(taken, noName);
  // Each pair uses up two ids, the first name's and then the second's, even when the second is
  // refused.
  int number = 10;
  for (const auto& [first, second, outcome] : pairs) {
    ASSERT_EQ(Register(number++, first), "success") << first;
    const std::string expected = outcome == Taken ? taken : outcome == NoName ? noName : "success";
    EXPECT_EQ(Register(number++, second), expected) << first << " and " << second;
    // A Distinct second name now belongs to the player registered just above, so renaming player 1
    // to it would be refused as taken.
    if (outcome == Distinct) continue;
    // Each of these renames is refused, so player 1 remains Bystander for the next pair.
    EXPECT_EQ(Call("/update_name.php", {{"player_id", Id(1)}, {"player_name", second}}).body, expected)
        << first << " and " << second;
  }
}

// The players of a file whose readings were made by other rules keep their names and scores, also those that now
// read alike; the readings are made again, so that a new player cannot take a name that reads as one of theirs.
TEST_F(GameServerTest, AnOlderFilesReadingsAreMadeAgain) {
  // The stored readings differ from what the present rules give. Player 2 is Kourosh in
  // mathematical bold with a reading still in bold, so in the file it differs from player 1's
  // kourosh although the two now read alike. Player 3 holds the composed form of its first letter
  // as its reading.
  const std::string older = OlderRecords(
      Format("CREATE TABLE players(id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, phone TEXT NOT NULL,"
             "  drift INTEGER NOT NULL DEFAULT 0, green INTEGER NOT NULL DEFAULT 0, reading TEXT);"
             "INSERT INTO players VALUES('{0}', 'Kourosh', '0912', 30, 0, 'kourosh'),"
             "  ('{1}', '\U0001d40a\U0001d428\U0001d42e\U0001d42b\U0001d428\U0001d42c\U0001d421', '0912', 20, 0,"
             "   '\U0001d40a\U0001d428\U0001d42e\U0001d42b\U0001d428\U0001d42c\U0001d421'),"
             "  ('{2}', '\u0622\u0631\u0634', '0912', 10, 0, '\u0622\u0631\u0634');",
             Id(1), Id(2), Id(3)));
  // Player 2 begins with 20 and gains 15 in the first round, so its 35 goes ahead of the 30 of
  // player 1.
  const std::string board =
      "[{\"player_name\":\"\U0001d40a\U0001d428\U0001d42e\U0001d42b\U0001d428\U0001d42c\U0001d421\",\"score\":35},"
      "{\"player_name\":\"Kourosh\",\"score\":30},{\"player_name\":\"\u0622\u0631\u0634\",\"score\":10}]";
  // The first start makes the readings again, the second opens the file that the first one left;
  // both must show the same board and refuse the same names.
  for (int start = 0; start < 2; ++start) {
    // emplace destroys the server it holds before it builds the next, so two servers never have
    // this folder open together.
    server.emplace(ServerOptions{.dataFolder = older});
    address = server->Address();
    // Only the first round adds the score. A second time would make it 50 and no longer match the
    // board.
    if (start == 0) {
      EXPECT_EQ(Call("/submit_score.php", {{"player_id", Id(2)}, {"player_name", ""}, {"score", "15"}}).body,
                "success");
    }
    EXPECT_EQ(Call("/leaderboard.php").body, board) << "start " << start;
    // In turn: player 3's name with its first letter decomposed, Kourosh with only the K in bold,
    // and Kourosh in capitals. Id 4 serves for each since none may be registered.
    for (const char* alike : {"\u0627\u0653\u0631\u0634", "\U0001d424ourosh", "KOUROSH"}) {
      EXPECT_FALSE(TakenAsAccepted(GameServer::kRegister, Register(4, alike))) << alike << ", start " << start;
    }
  }
  EXPECT_EQ(Call("/update_name.php", {{"player_id", Id(2)}, {"player_name", "Kourosh II"}}).body, "success");
  // The name in Latin letters is not the Persian one of player 3, so it is free, and id 4 is still
  // unused after all the refusals.
  EXPECT_EQ(Register(4, "Arash"), "success");
}

// The players of a file from before names were compared by how they read keep their names and scores, also those
// whose names are no longer allowed or now read alike; a new player still cannot take such a name.
TEST_F(GameServerTest, PlayersOfAnOlderFileStayAsTheyWere) {
  // This table has no reading column. char(8207) is U+200F, a mark that draws nothing: it makes
  // the second name unique to SQLite, yet it reads as the first. The third name is three blanks,
  // which a registration would refuse today. The two withdrawals are equal and carry no id of
  // their own, and they must not keep the server from opening the file.
  const std::string older = OlderRecords(Format(
      "CREATE TABLE players(id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, phone TEXT NOT NULL,"
      "  drift INTEGER NOT NULL DEFAULT 0, green INTEGER NOT NULL DEFAULT 0);"
      "INSERT INTO players VALUES('{0}', 'PlayerAlpha', '0912', 30, 0), ('{1}', 'PlayerAlpha' || char(8207), 'x', 20, "
      "0),"
      "  ('{2}', '   ', '', 10, 0);"
      "CREATE TABLE withdrawals(number INTEGER PRIMARY KEY, player TEXT NOT NULL, amount INTEGER NOT NULL,"
      "  asked TEXT NOT NULL DEFAULT (datetime('now')));"
      "INSERT INTO withdrawals(player, amount) VALUES('{0}', 10000), ('{0}', 10000);",
      Id(1), Id(2), Id(3)));
  server.emplace(ServerOptions{.dataFolder = older});
  address = server->Address();

  // The empty name is no obstacle, as the score goes by the id: 20 and 15 make the 35 on the board
  // below, still under the stored name with its mark.
  EXPECT_EQ(Call("/submit_score.php", {{"player_id", Id(2)}, {"player_name", ""}, {"score", "15"}}).body, "success");
  EXPECT_EQ(Call("/leaderboard.php").body,
            "[{\"player_name\":\"PlayerAlpha\u200f\",\"score\":35},{\"player_name\":\"PlayerAlpha\",\"score\":30},"
            "{\"player_name\":\"   \",\"score\":10}]");
  EXPECT_FALSE(TakenAsAccepted(GameServer::kRegister, Register(4, "playeralpha")));
  // A stored name that is no longer allowed must not keep its player from choosing a proper one.
  EXPECT_EQ(Call("/update_name.php", {{"player_id", Id(3)}, {"player_name", "Blank no more"}}).body, "success");
  // Push and withdrawal ids have to work on a file whose tables knew neither.
  EXPECT_EQ(Call("/submit_green_coins.php",
                 {{"player_id", Id(2)}, {"player_name", ""}, {"coins", "10000"}, {"push_id", "p1"}})
                .body,
            "{\"success\":true}");
  // The balance is exactly one withdrawal of 10000, so the second request can succeed only when it
  // is recognised as the first one repeated.
  const Form withdrawal = {{"player_id", Id(2)}, {"amount", "10000"}, {"withdrawal_id", "w1"}};
  EXPECT_EQ(Call("/withdraw_green_coins.php", withdrawal).body, "{\"success\":true,\"amount\":10000}");
  EXPECT_EQ(Call("/withdraw_green_coins.php", withdrawal).body, "{\"success\":true,\"amount\":10000}");
}

// The bounds count digits, not characters: +091212 is seven characters long but has six digits and
// fails, while a plus with fifteen digits passes. Persian and Arabic digits count and may be mixed
// with Latin ones; full-width digits are refused here, although a name may hold them.
TEST_F(GameServerTest, APhoneIsSevenToFifteenDigitsWithAnOptionalPlus) {
  const struct {
    std::string phone;
    bool accepted;
  } cases[] = {
      {"09121234567", true},      {"+989121234567", true},  {"۰۹۱۲۱۲۳۴۵۶۷", true}, {"0912۱۲۳", true},
      {"+123456789012345", true}, {"091212", false},        {"+091212", false},    {"1234567890123456", false},
      {"0912-123-4567", false},   {"0912 123 4567", false}, {"abcdefg", false},    {" 09121234567", false},
      {"++09121234567", false},   {"0912123456+", false},   {"٠٩١٢١٢٣٤٥٦٧", true}, {"", false},
      {"+٩٨٩١٢١٢٣٤٥٦٧", true},    {"0912٣٤۵67", true},      {"٠٩١٢١٢", false},     {"0912\uff11\uff12\uff13", false},
  };
  int number = 1;
  for (const auto& [phone, accepted] : cases) {
    // The name is valid and new for each row, so only the phone can decide the outcome.
    const std::string body =
        Call(GameServer::kRegister.data(),
             {{"player_id", Id(number)}, {"player_name", Format("Player {0}", number)}, {"phone", phone}})
            .body;
    ++number;
    if (accepted) {
      EXPECT_EQ(body, "success") << phone;
    } else {
      EXPECT_FALSE(TakenAsAccepted(GameServer::kRegister, body)) << phone << ": " << body;
      EXPECT_TRUE(Contains(body, "تلفن")) << phone << ": " << body;
    }
  }
}

// Every way in which each address refuses, read by the words that the protocol gives it for acceptance.
TEST_F(GameServerTest, NoRefusalHoldsItsAddresssWordOfAcceptance) {
  // One player with five coins is enough for the table: withdrawing 6 fails for lack of coins, and
  // ids 2 and 8 never become players.
  ASSERT_EQ(Register(1, "Drifter"), "success");
  ASSERT_EQ(Push(1, "5"), "{\"success\":true}");
  // Several names and phones are themselves words of acceptance, such as Success, true and ok. A
  // refusal that repeated what was sent would read as a yes, and the loop would catch it.
  const struct {
    std::string_view path;
    Form form;
  } refusals[] = {
      {GameServer::kRegister, {{"player_id", "x"}, {"player_name", "Okay"}, {"phone", "0912000"}}},
      {GameServer::kRegister, {{"player_id", Id(2)}, {"player_name", "ok"}, {"phone", "0912000"}}},
      {GameServer::kRegister, {{"player_id", Id(2)}, {"player_name", "Drifter"}, {"phone", "0912000"}}},
      {GameServer::kRegister, {{"player_id", Id(2)}, {"player_name", "Success"}, {"phone", "ok"}}},
      {GameServer::kUpdateName, {{"player_id", ""}, {"player_name", "success"}}},
      {GameServer::kUpdateName, {{"player_id", Id(1)}, {"player_name", "ok"}}},
      {GameServer::kUpdateName, {{"player_id", Id(8)}, {"player_name", "successor"}}},
      {GameServer::kSubmitGreenCoins, {{"player_id", Id(1)}, {"player_name", "true"}, {"coins", "0"}}},
      {GameServer::kSubmitGreenCoins, {{"player_id", Id(8)}, {"player_name", "true"}, {"coins", "5"}}},
      {GameServer::kWithdrawGreenCoins, {{"player_id", Id(1)}, {"amount", "x"}}},
      {GameServer::kWithdrawGreenCoins, {{"player_id", Id(1)}, {"amount", "6"}}},
      {GameServer::kWithdrawGreenCoins, {{"player_id", Id(8)}, {"amount", "1"}}},
  };
  for (const auto& [path, form] : refusals) {
    const Reply reply = Call(std::string(path), form);
    EXPECT_EQ(reply.status, 200) << path;
    EXPECT_FALSE(TakenAsAccepted(path, reply.body)) << path << ": " << reply.body;
  }
}

TEST_F(GameServerTest, ScoresAndCoinsAddUpForRegisteredPlayersWithinTheirLimits) {
  ASSERT_EQ(Register(1, "Drifter"), "success");
  // An amount is plain digits from 1 to 2147483647. The list has zero, signs, a fraction, letters,
  // nothing, a blank at the end, the first number above the limit and one far above it.
  for (const char* amount : {"0", "-5", "+5", "1.5", "abc", "", "2147483648", "99999999999999", "5 "}) {
    EXPECT_FALSE(TakenAsAccepted(GameServer::kSubmitGreenCoins, Push(1, amount))) << amount;
    EXPECT_FALSE(TakenAsAccepted(
        GameServer::kSubmitScore,
        Call("/submit_score.php", {{"player_id", Id(1)}, {"player_name", "Drifter"}, {"score", amount}}).body));
  }
  EXPECT_FALSE(TakenAsAccepted(GameServer::kSubmitGreenCoins, Push(2, "5"))) << "an unknown player";
  // For an unknown player the reply gives zero coins but success false, which sets it apart from a
  // registered player with none.
  EXPECT_EQ(Coins(2), "{\"success\":false,\"coins\":0}");

  EXPECT_EQ(Push(1, "5"), "{\"success\":true}");
  EXPECT_EQ(Push(1, "8"), "{\"success\":true}");
  EXPECT_EQ(Coins(1), "{\"success\":true,\"coins\":13}");
  // 13 and 2147483647 would make 2147483660. The push is still accepted and the total is cut to
  // 2147483647 instead of wrapping round.
  EXPECT_EQ(Push(1, "2147483647"), "{\"success\":true}");
  EXPECT_EQ(Coins(1), "{\"success\":true,\"coins\":2147483647}") << "a total stops at the largest";

  // The sum of exactly 3 also shows that none of the refused scores above left anything behind.
  for (int i = 0; i < 3; ++i) Call("/submit_score.php", {{"player_id", Id(1)}, {"player_name", ""}, {"score", "1"}});
  EXPECT_EQ(Call("/leaderboard.php").body, "[{\"player_name\":\"Drifter\",\"score\":3}]");
}

TEST_F(GameServerTest, ALeaderboardHoldsTheBestHundredNamesAndScoresOnly) {
  // Written into the JSON without escapes, this name would close its own row and open a second one
  // for a player x.
  const std::string tricky = "a\"},{\"player_name\":\"x";
  for (int i = 1; i <= 150; ++i) {
    ASSERT_EQ(Register(i, i == 7 ? tricky : Format("Player {0}", i)), "success");
    // Player i holds ten times i coins, so the order of the board is known: player 150 leads with
    // 1500, and the hundredth row is player 51 with 510.
    ASSERT_EQ(Push(i, std::to_string(i * 10)), "{\"success\":true}");
  }
  const Reply reply = Call("/green_leaderboard.php");
  // Neither the ids nor the phones, which here start with 0912, may appear on a public board.
  EXPECT_FALSE(Contains(reply.body, Id(150)));
  EXPECT_FALSE(Contains(reply.body, "0912"));
  const std::optional<LeaderboardWrapper> board = GameServer::ParseLeaderboard(reply.body);
  ASSERT_TRUE(board);
  ASSERT_EQ(board->items.size(), 100U);
  EXPECT_EQ(board->items.front().player_name, "Player 150");
  EXPECT_EQ(board->items.front().score, 1500);
  EXPECT_EQ(board->items.back().score, 510);

  // The game's rank check splits the raw text at the braces between rows; a name cannot add a row.
  for (int i = 1; i <= 150; ++i) Push(i == 7 ? 7 : i, i == 7 ? "5000" : "1");
  // Player 7 now has 70 and 5000, well above the 1501 of player 150, so the tricky name stands in
  // the first row of the raw text.
  const std::string raw = Call("/green_leaderboard.php").body;
  // A hundred rows end in a hundred closing braces, and the bracket after the last makes piece
  // 101. A bare brace from the name would add one more. The replacement first brings both ways of
  // spacing the rows to one.
  const std::vector<std::string> pieces = Split(ReplaceAll(raw, "}, {", "},{"), '}');
  EXPECT_EQ(pieces.size(), 101U) << "one piece a row, and the closing bracket";
  EXPECT_EQ(GameServer::ParseLeaderboard(raw)->items.front().player_name, tricky);
}

TEST_F(GameServerTest, OfSimultaneousWithdrawalsOfOneBalanceExactlyOneSucceeds) {
  ASSERT_EQ(Register(1, "Drifter"), "success");
  ASSERT_EQ(Push(1, "10000"), "{\"success\":true}");
  std::vector<std::shared_ptr<HttpTransfer>> transfers;
  for (int i = 0; i < 8; ++i) {
    transfers.push_back(Transfer(address + "/withdraw_green_coins.php", {{"player_id", Id(1)}, {"amount", "10000"}}));
    // All eight are started before the single Poll, so that they are under way together. Calling
    // them one by one would not test the race for the balance.
    http->Start(transfers.back());
  }
  http->Poll();
  int accepted = 0;
  for (const auto& transfer : transfers) {
    ASSERT_TRUE(transfer->Succeeded()) << transfer->Error();
    if (Contains(transfer->Body(), "\"success\":true")) {
      ++accepted;
    } else {
      // The seven others must hear the plain reason, not an error from the database or a lost
      // connection.
      EXPECT_EQ(transfer->Body(), "{\"success\":false,\"error\":\"insufficient_coins\"}");
    }
  }
  EXPECT_EQ(accepted, 1);
  // Zero shows that the coins left the account once, not once for each request.
  EXPECT_EQ(Coins(1), "{\"success\":true,\"coins\":0}");
  EXPECT_FALSE(TakenAsAccepted(GameServer::kWithdrawGreenCoins,
                               Call("/withdraw_green_coins.php", {{"player_id", Id(2)}, {"amount", "1"}}).body));
}

// A reply lost on the way back makes the game send the same push or withdrawal again, with the same id.
TEST_F(GameServerTest, APushOrWithdrawalSentAgainWithItsIdCountsOnce) {
  ASSERT_EQ(Register(1, "Drifter"), "success");
  ASSERT_EQ(Register(2, "Slider"), "success");
  // Unlike the fixture's Push, this one sends an id, so a test can repeat a push on purpose.
  const auto push = [&](int number, const std::string& coins, const std::string& pushId) {
    return Call("/submit_green_coins.php",
                {{"player_id", Id(number)}, {"player_name", "x"}, {"coins", coins}, {"push_id", pushId}})
        .body;
  };
  // The ids are shared between players, and between pushes and withdrawals, to show that each of
  // these keeps its own record of what it has seen.
  const std::string first = "3f2a1b4c-5d6e-4f70-8a9b-0c1d2e3f4a5b", second = "9e8d7c6b-5a49-4382-9170-6f5e4d3c2b1a";
  EXPECT_EQ(push(1, "15", first), "{\"success\":true}");
  EXPECT_EQ(push(1, "15", first), "{\"success\":true}");
  EXPECT_EQ(Coins(1), "{\"success\":true,\"coins\":15}");
  EXPECT_EQ(push(1, "5", second), "{\"success\":true}");
  EXPECT_EQ(push(2, "7", first), "{\"success\":true}") << "another player's push of the same id is its own";
  EXPECT_EQ(Push(1, "10"), "{\"success\":true}") << "a push without an id counts as before";
  EXPECT_EQ(Push(1, "10"), "{\"success\":true}");
  // 15 once, then 5, 10 and 10 make 40; counting the repeated push would give 55.
  EXPECT_EQ(Coins(1), "{\"success\":true,\"coins\":40}");
  EXPECT_EQ(Coins(2), "{\"success\":true,\"coins\":7}");
  // A blank, a semicolon and a length of 65 are each refused, and the push with them: the coin
  // must not be added as if no id had been sent.
  for (const std::string& bad : std::vector<std::string>{"a b", "x;DROP", std::string(65, 'a')}) {
    EXPECT_FALSE(TakenAsAccepted(GameServer::kSubmitGreenCoins, push(1, "1", bad))) << bad;
  }
  EXPECT_FALSE(TakenAsAccepted(GameServer::kSubmitGreenCoins, push(3, "1", second))) << "an unknown player";

  const auto withdraw = [&](const std::string& amount, const std::string& requestId) {
    return Call("/withdraw_green_coins.php", {{"player_id", Id(1)}, {"amount", amount}, {"withdrawal_id", requestId}})
        .body;
  };
  ASSERT_EQ(Push(1, "10000"), "{\"success\":true}");
  // 40 and 10000 make 10040, so this takes everything. The id was used for a push before and still
  // counts as new for a withdrawal.
  EXPECT_EQ(withdraw("10040", first), "{\"success\":true,\"amount\":10040}");
  EXPECT_EQ(withdraw("10040", first), "{\"success\":true,\"amount\":10040}") << "answered as the first time";
  // The id decides, not the amount: the reply names the 10040 of the first request, and the 5
  // asked for now is ignored.
  EXPECT_EQ(withdraw("5", first), "{\"success\":true,\"amount\":10040}");
  EXPECT_EQ(Coins(1), "{\"success\":true,\"coins\":0}");
  // A new id is a new request, and it finds the balance empty.
  EXPECT_EQ(withdraw("1", second), "{\"success\":false,\"error\":\"insufficient_coins\"}");
}

TEST_F(GameServerTest, BodiesAreBoundedAndBadMethodsFindNothing) {
  // Too large a body is turned down by its size with 413, unlike a bad name, which gets a 200 with
  // a reason.
  const Reply huge = Call("/register_user.php", {{"player_id", Id(1)}, {"player_name", std::string(20000, 'a')}});
  EXPECT_EQ(huge.status, 413);
  EXPECT_EQ(Call("/register_user.php").status, 404) << "a GET of a form address";
  EXPECT_EQ(Call("/players.db").status, 404) << "the records are not among the published files";
}

// The first connection that the server's store opens, its writer, caught as it opens, so that a test can shrink the
// room its file may take.
sqlite3* storeConnection = nullptr;
// SQLite calls this for every connection opened while it is registered. It keeps the first and
// lets later ones pass, and it must return SQLITE_OK, since an error here would make the opening
// itself fail. The pointer has to be null before the server starts.
int CatchConnection(sqlite3* db, char** /*error*/, const void* /*api*/) {
  if (!storeConnection) storeConnection = db;
  return SQLITE_OK;
}

int64_t PragmaOf(sqlite3* db, const std::string& pragma) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, ("PRAGMA " + pragma).c_str(), -1, &statement, nullptr);
  const int64_t value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
  sqlite3_finalize(statement);
  return value;
}

// A disk that fills up while the server runs: writes are refused 503 with a reason and the log says why once,
// reads go on, every write that was acknowledged is kept, and writes go through again once there is room. The
// file is held to the pages it has, as a full disk would hold it.
TEST_F(GameServerTest, AFullDiskRefusesWritesPlainlyAndKeepsReadsUntilThereIsRoom) {
  server.reset();
  // SQLite takes the entry point as a function without parameters and calls it with the three of
  // CatchConnection, hence the cast.
  const auto catcher = reinterpret_cast<void (*)()>(&CatchConnection);
  sqlite3_auto_extension(catcher);
  server.emplace(ServerOptions{.dataFolder = folder / "full"});
  // The registration holds for the whole process, so it is taken back as soon as the server has
  // opened its store.
  sqlite3_cancel_auto_extension(catcher);
  address = server->Address();
  ASSERT_TRUE(storeConnection);
  ASSERT_EQ(Register(1, "Drifter"), "success");
  ASSERT_EQ(Push(1, "5"), "{\"success\":true}");

  testing::internal::CaptureStderr();
  // The limit belongs to a connection and not to the file, so it has to be set on the server's own
  // writer; set on a second connection it would not hold the server back. With the limit at the
  // present size, a write that needs a new page fails as on a full disk.
  PragmaOf(storeConnection, "max_page_count = " + std::to_string(PragmaOf(storeConnection, "page_count")));
  // Starts at one for Drifter, who was registered before the limit.
  int acknowledged = 1;
  Reply refused;
  // The pages in use may still have room for some rows, so the refusal comes after an unknown
  // number of successes. The bound of 2000 ends the loop if it never comes, and the status of 0
  // then fails the check for 503.
  for (int number = 2; number < 2000 && refused.status == 0; ++number) {
    const Reply reply = Call("/register_user.php", {{"player_id", Id(number)},
                                                    {"player_name", Format("Player number {0:00000}", number)},
                                                    {"phone", "09120000000"}});
    if (reply.body == "success") {
      ++acknowledged;
    } else {
      refused = reply;
    }
  }
  // A second refusal after the first shows that the log line is not written again. The name is
  // longer than the ones in the loop, so the row needs no less room.
  const Reply again =
      Call("/register_user.php",
           {{"player_id", Id(5000)}, {"player_name", "One more driver with a long name"}, {"phone", "09120000000"}});
  const std::string board = Call("/green_leaderboard.php").body, coins = Coins(1);
  const std::string logged = testing::internal::GetCapturedStderr();

  EXPECT_EQ(refused.status, 503) << refused.body;
  EXPECT_TRUE(Contains(refused.body, "disk is full")) << refused.body;
  EXPECT_EQ(again.status, 503) << again.body;
  EXPECT_EQ(board, "[{\"player_name\":\"Drifter\",\"score\":5}]") << "reads go on";
  EXPECT_EQ(coins, "{\"success\":true,\"coins\":5}");
  const std::string line = "The disk that holds " + (folder / "full") + " is full\n";
  EXPECT_EQ(logged, line) << "said once, and nothing else";

  // Raising the limit stands for space being freed. The server is not restarted, so it must
  // recover by itself.
  PragmaOf(storeConnection, "max_page_count = 1000000");
  EXPECT_EQ(Register(5000, "Room again"), "success");
  sqlite3_stmt* count = nullptr;
  sqlite3_prepare_v2(storeConnection, "SELECT count(*) FROM players", -1, &count, nullptr);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  // Drifter and the accepted rows of the loop are in the count already; the one more is Room
  // again. A higher number would mean that a refused registration was stored all the same.
  EXPECT_EQ(sqlite3_column_int(count, 0), acknowledged + 1) << "every acknowledged registration, and only those";
  sqlite3_finalize(count);
  // The connection belongs to the server and ends with it. Left set, the pointer would keep a
  // repeated run of this test from catching its new connection.
  storeConnection = nullptr;
}

// Opens a bare TCP connection for requests that a proper client would not send. The port is what
// follows the last colon, since the address has an earlier one after http. The caller owns the
// socket and closes it.
int Connect(const std::string& address) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(uint16_t(std::stoi(address.substr(address.rfind(':') + 1))));
  inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  EXPECT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
  return socket;
}

// What the server sent before it closed the connection; nothing when it kept it open for that long.
std::optional<std::string> UntilClosed(int socket, int seconds) {
  // The time limit holds for each recv and not for the whole wait, so bytes that arrive start it
  // afresh.
  const timeval patience{seconds, 0};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  std::string received;
  char buffer[512];
  for (;;) {
    const ssize_t count = recv(socket, buffer, sizeof buffer, 0);
    if (count > 0) {
      received.append(buffer, size_t(count));
    } else if (count == 0 || errno == ECONNRESET) {
      // A reset counts as closed as well: it is what TCP sends when the server closes while bytes
      // from this side are still unread.
      return received;
    } else {
      return std::nullopt;
    }
  }
}

// Connections that send half a request and wait, or a byte at a time, are no worker's business: a player's
// request is answered while they are open, and each of them is closed once its time is up.
TEST_F(GameServerTest, SlowAndSilentClientsKeepNoPlayerWaiting) {
  ASSERT_EQ(Register(1, "Drifter"), "success");
  // Its destructor also runs when an ASSERT leaves the test early. The thread is stopped and
  // joined before the sockets are closed, because it is still sending on them, and a std::thread
  // destroyed while joinable would end the process.
  struct Clients {
    std::vector<int> halves, trickles;
    std::atomic<bool> stop = false;
    std::thread trickle;
    ~Clients() {
      stop = true;
      if (trickle.joinable()) trickle.join();
      for (const int socket : halves) close(socket);
      for (const int socket : trickles) close(socket);
    }
  } clients;
  // The header promises 60 bytes of body and only the 10 of player_id= follow, so the server is
  // left waiting for 50 more.
  const std::string half = "POST /submit_score.php HTTP/1.1\r\nHost: x\r\nContent-Length: 60\r\n\r\nplayer_id=";
  for (int i = 0; i < 64; ++i) {
    clients.halves.push_back(Connect(address));
    // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE and
    // end the test program.
    send(clients.halves.back(), half.data(), half.size(), MSG_NOSIGNAL);
  }
  // All the sockets are in the vector before the thread starts, so nothing changes it while the
  // thread reads it.
  for (int i = 0; i < 8; ++i) clients.trickles.push_back(Connect(address));
  clients.trickle = std::thread([&clients] {
    // With 2000 bytes of padding and 50 ms between bytes the request takes over 100 seconds, so it
    // cannot be complete while the test waits for the server to cut it off.
    const std::string slow = "GET /leaderboard.php HTTP/1.1\r\nHost: x\r\nX-Padding: " + std::string(2000, 'x');
    for (size_t i = 0; i < slow.size() && !clients.stop; ++i) {
      for (const int socket : clients.trickles) send(socket, &slow[i], 1, MSG_NOSIGNAL);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });

  // This transport is polled in a loop with a deadline of its own, so a server kept busy by the
  // slow clients shows up as a failure after 10 seconds.
  const auto realTime = MakeSystemHttp(HttpPacing::RealTime);
  const auto transfer = Transfer(address + "/get_green_coins.php?player_id=" + Id(1), {});
  realTime->Start(transfer);
  const auto start = std::chrono::steady_clock::now();
  while (!transfer->IsDone() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    realTime->Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(transfer->Succeeded()) << "no answer in 10 s " << transfer->Error();
  EXPECT_EQ(transfer->Body(), "{\"success\":true,\"coins\":0}");

  // These sent whole headers, so they are told 408 before the end. The trickling ones below only
  // have to be closed, whatever was sent to them.
  for (const int socket : clients.halves) {
    const std::optional<std::string> last = UntilClosed(socket, 30);
    ASSERT_TRUE(last) << "a half request is still waiting after 30 s";
    EXPECT_TRUE(last->starts_with("HTTP/1.1 408 ")) << *last;
  }
  for (const int socket : clients.trickles) EXPECT_TRUE(UntilClosed(socket, 30)) << "a slow request is cut off";
}

// An accepted write is on the disk before its reply leaves: the server is killed and started again.
TEST(GameServerProcess, AnAcceptedWriteSurvivesAKill) {
  const TempFolder folder;
  // The port must be known before the server starts and be the same for both starts. It comes from
  // the process id and lies from 20000 to 39999, so test programs running side by side seldom
  // meet: process 45123 gets 25123.
  const std::string port = std::to_string(20000 + getpid() % 20000);
  const std::string address = "http://127.0.0.1:" + port;
  // Starts the server as a program of its own, which can be killed without ending the test. Both
  // starts use the same data folder, so the second finds what the first one stored.
  const auto launch = [&] {
    const std::string program = Files::ProgramPath("tovra-server"), listen = "127.0.0.1:" + port;
    const std::string data = folder / "data";
    const char* argv[] = {program.c_str(), "--listen", listen.c_str(), "--data-dir", data.c_str(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Descriptor 1 is standard output; standard error is left as it is, so complaints of the
    // server still reach the test's output.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), &quiet, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&quiet);
    return pid;
  };
  const auto http = MakeSystemHttp(HttpPacing::Lockstep);
  // A server just launched may not be listening yet, so a failed transfer is tried again with a
  // new one, up to 200 times with 25 ms between, about five seconds of waiting. The text returned
  // after that equals no expected reply, so the caller's check fails.
  const auto call = [&](const std::string& path, const Form& form) {
    for (int attempt = 0; attempt < 200; ++attempt) {
      const auto transfer = Transfer(address + path, form);
      http->Start(transfer);
      http->Poll();
      if (transfer->Succeeded()) return transfer->Body();
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return std::string("no answer");
  };

  pid_t pid = launch();
  ASSERT_EQ(call("/register_user.php", {{"player_id", Id(1)}, {"player_name", "Drifter"}, {"phone", "0912000"}}),
            "success");
  ASSERT_EQ(call("/submit_green_coins.php", {{"player_id", Id(1)}, {"player_name", ""}, {"coins", "42"}}),
            "{\"success\":true}");
  // SIGKILL cannot be caught, so the server gets no chance to save anything on its way out.
  kill(pid, SIGKILL);
  // Waits until the process is really gone, so that the port and the records are free for the next
  // start.
  waitpid(pid, nullptr, 0);

  pid = launch();
  EXPECT_EQ(call("/get_green_coins.php?player_id=" + Id(1), {}), "{\"success\":true,\"coins\":42}");
  kill(pid, SIGTERM);
  // Waiting here too keeps the temporary folder from being removed under a server that is still
  // closing.
  waitpid(pid, nullptr, 0);
}

}  // namespace
}  // namespace Tovra
