/*
 * Measures the game server in two ways. The first benchmark fills a store with 100,000 players and
 * times the leaderboards, read directly and then requested over loopback. The second sends a mix
 * of requests from 64 client threads, with and without a crowd of silent connections, and compares
 * the acknowledged writes with the database once the server has stopped. Both work in a fixed
 * folder under the temporary directory, which they empty first and remove after a successful run.
 */
#include <arpa/inet.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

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
// The players are written in 50 batches of this size.
constexpr int kPlayersABatch = 2000;

const Benchmark leaderboard("leaderboard", [] {
  const std::string folder = std::filesystem::temp_directory_path() / "tovra-bench-server";
  Files::Remove(folder);
  std::filesystem::create_directories(folder);
  {
    // Lives only in this block, so that it is closed before the server starts on the same folder.
    GameStore store(folder + "/players.db");
    for (int first = 0; first < kPlayers; first += kPlayersABatch)
      store.Batch([&] {
        for (int i = first; i < first + kPlayersABatch; ++i) {
          const std::string id = Format("00000000-0000-4000-8000-{0:000000000000}", i);
          store.Register(id, Format("Player {0}", i), "0912000");
          // Scatters the scores over the players without a repeat, since 7919 and 100,003 share no
          // factor and there are fewer players than 100,003. Player 12 gets 95,029 and player 13
          // gets 102,947 - 100,003 + 1 = 2,945.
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
      // A single Poll has to bring the transfer to its end, as its result is read right after the
      // timing.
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

// Players' requests on new connections, 64 at once, in the mix that a busy evening brings: mostly board reads, and
// the writes whose acknowledgements must all be in the records afterwards.
constexpr int kRequests = 20'000;
constexpr int kAtOnce = 64;
constexpr int kRegistered = 300;
constexpr int kSilent = 300;

std::string PlayerId(int i) { return Format("00000000-0000-4000-8000-{0:000000000000}", i); }

// Returns a connected socket that the caller must close, or -1 with nothing left open.
int ConnectTo(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(uint16_t(port));
  inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  if (connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
    close(socket);
    return -1;
  }
  return socket;
}

// "Connection: close" matters here: Exchange takes the end of the connection for the end of the
// reply.
std::string Post(const std::string& path, const std::string& form) {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
         "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(form.size()) +
         "\r\n\r\n" + form;
}

std::string Get(const std::string& path) {
  return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

// Sends the request on a new connection and reads the reply until the server closes it.
std::string Exchange(int port, const std::string& request) {
  const int socket = ConnectTo(port);
  if (socket < 0) return {};
  std::string reply;
  // MSG_NOSIGNAL turns a send on a connection closed by the server into an error; without it
  // SIGPIPE would end the benchmark. Any failure to connect or send gives an empty reply, which
  // the caller counts as failed.
  if (send(socket, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
    char buffer[16384];
    for (ssize_t count; (count = recv(socket, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, size_t(count));
  }
  close(socket);
  return reply;
}

// Connections that connect and never send a byte; each one that the server closes is opened again.
class SilentCrowd {
 public:
  SilentCrowd(int port, int count) : thread([this, port, count] { Hold(port, count); }) {}
  ~SilentCrowd() {
    stop = true;
    thread.join();
  }

 private:
  // Each round tops the crowd up to `count`, then waits for the server to act on a connection. If
  // connecting fails, it goes on with those it has and tries again in the next round.
  void Hold(int port, int count) {
    std::vector<pollfd> held;
    while (!stop) {
      while (std::ssize(held) < count) {
        const int socket = ConnectTo(port);
        if (socket < 0) break;
        held.push_back({socket, POLLIN, 0});
      }
      // The timeout also bounds how long the destructor waits for the thread to notice `stop`.
      poll(held.data(), held.size(), 20);
      // These connections send nothing, so any event, be it a close, an error or an unasked reply,
      // ends one; the next round replaces it.
      std::erase_if(held, [](const pollfd& one) {
        if (one.revents == 0) return false;
        close(one.fd);
        return true;
      });
    }
    for (const pollfd& one : held) close(one.fd);
  }

  // Must stay above `thread`: members are initialised in this order, and the thread reads `stop`
  // as soon as it starts.
  std::atomic<bool> stop = false;
  std::thread thread;
};

struct Load {
  double p99 = 0, perSecond = 0;
};

// Starts from a new database, puts the load on a server, and returns the figures only if all
// requests were answered and the records agree with the acknowledgements.
Load PlayersAtOnce(const std::string& folder, int silent) {
  Files::Remove(folder);
  std::filesystem::create_directories(folder);
  {
    GameStore store(folder + "/players.db");
    store.Batch([&] {
      for (int i = 0; i < kRegistered; ++i) store.Register(PlayerId(i), Format("Player {0}", i), "0912000");
    });
  }
  // What each player's record must hold in the end, counted from the acknowledgements alone.
  std::vector<int64_t> drift(kRegistered), green(kRegistered);
  std::mutex acknowledged;
  // One slot for each request, so the clients write their timings without a lock.
  std::vector<double> samples(kRequests);
  std::atomic<int> next = 0, failed = 0;
  double seconds = 0;
  {
    const Server server(ServerOptions{.dataFolder = folder});
    const int port = std::stoi(server.Address().substr(server.Address().rfind(':') + 1));
    // Declared after the server, so it is destroyed first and its connections close while the
    // server still runs.
    const std::optional<SilentCrowd> crowd =
        silent > 0 ? std::optional<SilentCrowd>(std::in_place, port, silent) : std::nullopt;
    // Lets the crowd connect before the clock starts.
    if (silent > 0) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < kAtOnce; ++c) {
      clients.emplace_back([&] {
        // The shared counter hands out each request number once, so a fast client simply takes
        // more of them.
        for (int n; (n = next++) < kRequests;) {
          // Of every 20 requests, 8 read the leaderboard and 3 go to each of the four other kinds.
          // As 20 divides 300, a player meets the same kind each time: request 34 is a score for
          // player 238, and so is request 334.
          const int player = (n * 7) % kRegistered, kind = n % 20;
          const std::string id = PlayerId(player);
          std::string request;
          if (kind < 8) {
            request = Get("/leaderboard.php");
          } else if (kind < 11) {
            request = Get("/green_leaderboard.php");
          } else if (kind < 14) {
            request = Get("/get_green_coins.php?player_id=" + id);
          } else if (kind < 17) {
            request = Post("/submit_score.php", "player_id=" + id + "&player_name=&score=1");
          } else {
            request = Post("/submit_green_coins.php", "player_id=" + id + "&player_name=&coins=3");
          }
          std::string reply;
          // The time covers connecting, sending, and reading until the server closes.
          samples[size_t(n)] = Milliseconds([&] { reply = Exchange(port, request); });
          if (!reply.starts_with("HTTP/1.1 200 ")) {
            ++failed;
          } else if (kind >= 14) {
            const std::scoped_lock hold(acknowledged);
            // Only a reply that confirms the write is counted, with the amount that its form sent:
            // 1 point here, 3 coins below. The lock is needed because several clients may write
            // for one player at once.
            if (kind < 17 && reply.ends_with("success")) ++drift[size_t(player)];
            if (kind >= 17 && reply.ends_with("{\"success\":true}")) green[size_t(player)] += 3;
          }
        }
      });
    }
    for (std::thread& client : clients) client.join();
    // Taken before the block ends, so stopping the crowd and the server is not counted.
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // Failures are only counted in the clients, since an exception leaving a thread would end the
  // process at once.
  if (failed > 0) throw std::runtime_error(Format("{0} of the requests were not answered 200", failed.load()));
  // Every acknowledged write is in the records, and nothing else is.
  sqlite3* db = nullptr;
  sqlite3_open((folder + "/players.db").c_str(), &db);
  sqlite3_stmt* rows = nullptr;
  sqlite3_prepare_v2(db, "SELECT id, drift, green FROM players", -1, &rows, nullptr);
  int matching = 0;
  while (sqlite3_step(rows) == SQLITE_ROW) {
    const std::string id = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    // The id's fixed start is 24 characters long, and the 12 digits after it are the player's
    // index.
    const int player = std::stoi(id.substr(24));
    matching += int(sqlite3_column_int64(rows, 1) == drift[size_t(player)] &&
                    sqlite3_column_int64(rows, 2) == green[size_t(player)]);
  }
  sqlite3_finalize(rows);
  sqlite3_close(db);
  // A missing row fails this as well as a wrong sum, since all 300 players must match in both
  // columns.
  if (matching != kRegistered) throw std::runtime_error("The records differ from the acknowledged writes");
  Files::Remove(folder);
  return {Percentile(samples, 99), kRequests / seconds};
}

const Benchmark playersAtOnce("server", [] {
  const std::string folder = std::filesystem::temp_directory_path() / "tovra-bench-server-load";
  const Load plain = PlayersAtOnce(folder, 0);
  Report("server_p99_ms_at_64", plain.p99);
  Report("server_requests_per_s_at_64", plain.perSecond);
  // The same load again on a new database, now with the crowd connected; only the slow end is
  // reported.
  Report("server_p99_ms_with_300_silent", PlayersAtOnce(folder, kSilent).p99);
});

}  // namespace
}  // namespace Tovra::Bench
