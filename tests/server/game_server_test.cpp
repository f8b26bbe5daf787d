#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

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
  int status = 0;
  std::string body;
};

std::string Encode(const Form& form) {
  std::string body;
  for (const auto& [name, value] : form)
    body += (body.empty() ? "" : "&") + Network::PercentEncode(name) + '=' + Network::PercentEncode(value);
  return body;
}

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

std::string Id(int number) { return Format("00000000-0000-4000-8000-{0:000000000000}", number); }

class GameServerTest : public testing::Test {
 protected:
  Reply Call(const std::string& path, const Form& form = {}) {
    const auto transfer = Transfer(address + path, form);
    http->Start(transfer);
    http->Poll();
    return {transfer->Status(), transfer->Body()};
  }
  std::string Register(int number, const std::string& name) {
    return Call("/register_user.php", {{"player_id", Id(number)}, {"player_name", name}, {"phone", "09120000000"}})
        .body;
  }
  std::string Push(int number, const std::string& coins) {
    return Call("/submit_green_coins.php", {{"player_id", Id(number)}, {"player_name", "x"}, {"coins", coins}}).body;
  }
  std::string Coins(int number) { return Call("/get_green_coins.php?player_id=" + Id(number)).body; }

  TempFolder folder;
  std::optional<Server> server{std::in_place, ServerOptions{.dataFolder = folder / "server"}};
  std::string address = server->Address();
  std::shared_ptr<Http> http = MakeSystemHttp(HttpPacing::Lockstep);
};

// What the game would take for acceptance: of a registration, a rename or a score in plain text, and of a push or a
// withdrawal in JSON.
bool SoundsAccepted(const std::string& body) {
  const std::string lower = ToLower(body);
  if (lower.starts_with('{')) return Contains(lower, "true");
  return Contains(lower, "success") || Contains(lower, "registered") || Contains(lower, "ok") ||
         Contains(lower, "true");
}

TEST_F(GameServerTest, RegistrationKeepsNamesValidAndUniqueAndRefusesInPersian) {
  ASSERT_EQ(Register(1, "علی\u200cرضا"), "success");
  const struct {
    std::string id, name, phone;
    bool accepted;
  } cases[] = {
      {Id(1), "علی\u200cرضا", "0912", true},   // the same id again
      {Id(2), "علی\u200cرضا", "0912", false},  // another player's name
      {Id(2), "abc", "0912", true},
      {Id(3), "ab", "0912", false},
      {Id(3), std::string(32, 'z'), "0912", true},
      {Id(4), std::string(33, 'y'), "0912", false},
      {Id(4), "تست\u200cکننده", "0912", true},
      {Id(5), "new\nline", "0912", false},
      {Id(5), "bad\xC3(", "0912", false},
      {Id(5), "over\xC0\xAFlong", "0912", false},
      {Id(5), "good name", "", false},
      {"not-a-guid", "good name", "0912", false},
      {Id(5) + "0", "good name", "0912", false},
  };
  for (const auto& [id, name, phone, accepted] : cases) {
    const Reply reply = Call("/register_user.php", {{"player_id", id}, {"player_name", name}, {"phone", phone}});
    EXPECT_EQ(reply.status, 200) << name;
    if (accepted) {
      EXPECT_EQ(reply.body, "success") << name;
    } else {
      EXPECT_FALSE(SoundsAccepted(reply.body)) << name << ": " << reply.body;
      EXPECT_TRUE(Contains(reply.body, "نام") || Contains(reply.body, "شناسه") || Contains(reply.body, "تلفن"))
          << reply.body;
    }
  }
  EXPECT_EQ(Call("/update_name.php", {{"player_id", Id(2)}, {"player_name", std::string(32, 'z')}}).body,
            Call("/register_user.php", {{"player_id", Id(9)}, {"player_name", "abc"}, {"phone", "1"}}).body)
      << "renaming to a taken name is refused like registering one";
  EXPECT_EQ(Call("/update_name.php", {{"player_id", Id(2)}, {"player_name", "renamed"}}).body, "success");
  EXPECT_FALSE(SoundsAccepted(Call("/update_name.php", {{"player_id", Id(8)}, {"player_name", "ghost"}}).body));
}

TEST_F(GameServerTest, ScoresAndCoinsAddUpForRegisteredPlayersWithinTheirLimits) {
  ASSERT_EQ(Register(1, "Drifter"), "success");
  for (const char* amount : {"0", "-5", "+5", "1.5", "abc", "", "2147483648", "99999999999999", "5 "}) {
    EXPECT_FALSE(SoundsAccepted(Push(1, amount))) << amount;
    EXPECT_FALSE(SoundsAccepted(
        Call("/submit_score.php", {{"player_id", Id(1)}, {"player_name", "Drifter"}, {"score", amount}}).body));
  }
  EXPECT_FALSE(SoundsAccepted(Push(2, "5"))) << "an unknown player";
  EXPECT_EQ(Coins(2), "{\"success\":false,\"coins\":0}");

  EXPECT_EQ(Push(1, "5"), "{\"success\":true}");
  EXPECT_EQ(Push(1, "8"), "{\"success\":true}");
  EXPECT_EQ(Coins(1), "{\"success\":true,\"coins\":13}");
  EXPECT_EQ(Push(1, "2147483647"), "{\"success\":true}");
  EXPECT_EQ(Coins(1), "{\"success\":true,\"coins\":2147483647}") << "a total stops at the largest";

  for (int i = 0; i < 3; ++i) Call("/submit_score.php", {{"player_id", Id(1)}, {"player_name", ""}, {"score", "1"}});
  EXPECT_EQ(Call("/leaderboard.php").body, "[{\"player_name\":\"Drifter\",\"score\":3}]");
}

TEST_F(GameServerTest, ALeaderboardHoldsTheBestHundredNamesAndScoresOnly) {
  const std::string tricky = "a\"},{\"player_name\":\"x";
  for (int i = 1; i <= 150; ++i) {
    ASSERT_EQ(Register(i, i == 7 ? tricky : Format("Player {0}", i)), "success");
    ASSERT_EQ(Push(i, std::to_string(i * 10)), "{\"success\":true}");
  }
  const Reply reply = Call("/green_leaderboard.php");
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
  const std::string raw = Call("/green_leaderboard.php").body;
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
    http->Start(transfers.back());
  }
  http->Poll();
  int accepted = 0;
  for (const auto& transfer : transfers) {
    ASSERT_TRUE(transfer->Succeeded()) << transfer->Error();
    if (Contains(transfer->Body(), "\"success\":true")) {
      ++accepted;
    } else {
      EXPECT_EQ(transfer->Body(), "{\"success\":false,\"error\":\"insufficient_coins\"}");
    }
  }
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(Coins(1), "{\"success\":true,\"coins\":0}");
  EXPECT_FALSE(SoundsAccepted(Call("/withdraw_green_coins.php", {{"player_id", Id(2)}, {"amount", "1"}}).body));
}

TEST_F(GameServerTest, BodiesAreBoundedAndBadMethodsFindNothing) {
  const Reply huge = Call("/register_user.php", {{"player_id", Id(1)}, {"player_name", std::string(20000, 'a')}});
  EXPECT_EQ(huge.status, 413);
  EXPECT_EQ(Call("/register_user.php").status, 404) << "a GET of a form address";
  EXPECT_EQ(Call("/players.db").status, 404) << "the records are not among the published files";
}

// An accepted write is on the disk before its reply leaves: the server is killed and started again.
TEST(GameServerProcess, AnAcceptedWriteSurvivesAKill) {
  const TempFolder folder;
  const std::string port = std::to_string(20000 + getpid() % 20000);
  const std::string address = "http://127.0.0.1:" + port;
  const auto launch = [&] {
    const std::string program = Files::ProgramPath("tovra-server"), listen = "127.0.0.1:" + port;
    const std::string data = folder / "data";
    const char* argv[] = {program.c_str(), "--listen", listen.c_str(), "--data-dir", data.c_str(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), &quiet, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&quiet);
    return pid;
  };
  const auto http = MakeSystemHttp(HttpPacing::Lockstep);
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
  ASSERT_EQ(call("/register_user.php", {{"player_id", Id(1)}, {"player_name", "Drifter"}, {"phone", "0912"}}),
            "success");
  ASSERT_EQ(call("/submit_green_coins.php", {{"player_id", Id(1)}, {"player_name", ""}, {"coins", "42"}}),
            "{\"success\":true}");
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);

  pid = launch();
  EXPECT_EQ(call("/get_green_coins.php?player_id=" + Id(1), {}), "{\"success\":true,\"coins\":42}");
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

}  // namespace
}  // namespace Tovra
