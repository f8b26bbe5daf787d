#include <filesystem>

#include "bench.h"
#include "platform/core/text.h"
#include "platform/net/http.h"
#include "platform/storage/files.h"
#include "server/game_routes.h"
#include "server/game_store.h"
#include "server/server.h"

namespace Tovra::Bench {
namespace {

constexpr int kPlayers = 100'000;
constexpr int kPlayersABatch = 2000;

const Benchmark leaderboard("leaderboard", [] {
  const std::string folder = std::filesystem::temp_directory_path() / "tovra-bench-server";
  Files::Remove(folder);
  std::filesystem::create_directories(folder);
  {
    GameStore store(folder + "/players.db");
    for (int first = 0; first < kPlayers; first += kPlayersABatch)
      store.Batch([&] {
        for (int i = first; i < first + kPlayersABatch; ++i) {
          const std::string id = Format("00000000-0000-4000-8000-{0:000000000000}", i);
          store.Register(id, Format("Player {0}", i), "0912000");
          store.AddScore(id, int64_t((i * 7919) % 100'003 + 1));
          store.AddGreenCoins(id, int64_t((i * 104'729) % 50'021 + 1));
        }
      });
    std::vector<double> drift, green;
    for (int i = 0; i < 500; ++i) {
      drift.push_back(Milliseconds([&] { LeaderboardReply(store, false); }));
      green.push_back(Milliseconds([&] { LeaderboardReply(store, true); }));
    }
    Report("leaderboard_read_100k_players_p99_ms", Percentile(drift, 99));
    Report("green_leaderboard_read_100k_players_p99_ms", Percentile(green, 99));
  }
  {
    // The same read as a player's request: over loopback, through the server's threads.
    const Server server(ServerOptions{.dataFolder = folder});
    const std::shared_ptr<Http> http = MakeSystemHttp(HttpPacing::Lockstep);
    std::vector<double> samples;
    for (int i = 0; i < 500; ++i) {
      auto transfer = std::make_shared<HttpTransfer>();
      transfer->url = server.Address() + "/leaderboard.php";
      samples.push_back(Milliseconds([&] {
        http->Start(transfer);
        http->Poll();
      }));
      if (!transfer->Succeeded()) throw std::runtime_error("The leaderboard did not answer: " + transfer->Error());
    }
    Report("leaderboard_request_100k_players_p99_ms", Percentile(samples, 99));
  }
  Files::Remove(folder);
});

}  // namespace
}  // namespace Tovra::Bench
