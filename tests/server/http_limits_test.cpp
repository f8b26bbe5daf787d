// What the server does with requests that no game sends: malformed heads, heads and bodies over their limits, and
// clients that ask for a large file and then never read it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "platform/core/text.h"
#include "platform/net/http.h"
#include "platform/net/web_request.h"
#include "server/server.h"
#include "support/temp_folder.h"

namespace Tovra {
namespace {

using namespace std::chrono_literals;

int PortOf(const std::string& address) { return std::stoi(address.substr(address.rfind(':') + 1)); }

// The caller owns the descriptor and closes it. A refused connection is noted as a failure, but
// the descriptor is still returned.
int Connect(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(uint16_t(port));
  inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  EXPECT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
  return socket;
}

// All that the server sends until it closes the connection, or until 10 s have passed.
std::string ReadAll(int socket) {
  const timeval patience{10, 0};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  std::string received;
  char buffer[4096];
  // The 10 s apply to each recv, so a server that keeps trickling can hold the loop longer. A
  // close gives 0 and a time-out or reset gives -1; both end the loop and keep what came before.
  for (ssize_t count; (count = recv(socket, buffer, sizeof buffer, 0)) > 0;) received.append(buffer, size_t(count));
  return received;
}

// Sends the pieces one after another, a little apart, and returns the whole reply.
std::string Exchange(int port, const std::vector<std::string>& pieces) {
  const int socket = Connect(port);
  for (const std::string& piece : pieces) {
    // The server may refuse a head and close while pieces are still to come. Without MSG_NOSIGNAL,
    // such a write would raise SIGPIPE and end the whole test program.
    send(socket, piece.data(), piece.size(), MSG_NOSIGNAL);
    if (pieces.size() > 1) std::this_thread::sleep_for(50ms);
  }
  std::string reply = ReadAll(socket);
  close(socket);
  return reply;
}

// In "HTTP/1.1 431" the digits start at index 9. An empty or cut-off reply gives 0, which no case
// expects, so it fails as an ordinary mismatch.
int StatusOf(const std::string& reply) {
  return reply.starts_with("HTTP/1.") && reply.size() > 12 ? std::stoi(reply.substr(9, 3)) : 0;
}

// Each test has its own server over a temporary folder. The folder is declared before the server
// and so is destroyed after it: the server must not outlive the files it works on.
class HttpLimits : public testing::Test {
 protected:
  void SetUp() override {
    Files::MakeFolder(folder / "served/data");
    server.emplace(ServerOptions{.dataFolder = folder / "records", .filesFolder = folder / "served"});
    port = PortOf(server->Address());
  }

  TempFolder folder;
  std::optional<Server> server;
  int port = 0;
};

// The length lines bring their own "\r\n", because the one added after them is the blank line that
// ends the head.
std::string Withdrawal(const std::string& lengthLines, const std::string& body) {
  return "POST /withdraw_green_coins.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
         "Content-Type: application/x-www-form-urlencoded\r\n" +
         lengthLines + "\r\n" + body;
}

// Each head that the server must refuse, and how; none of the withdrawals among them may go through.
TEST_F(HttpLimits, MalformedOrOversizedHeadsAreRefused) {
  const std::string id = "00000000-0000-4000-8000-000000000001";
  const auto post = [&](const std::string& path, const std::string& form) {
    const std::string request = "POST " + path + " HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-" +
                                "urlencoded\r\nContent-Length: " + std::to_string(form.size()) + "\r\n\r\n" + form;
    return Exchange(port, {request});
  };
  // The player has to exist and own coins first, or a withdrawal below could fail for want of
  // either and not because of its head.
  ASSERT_TRUE(
      post("/register_user.php", "player_id=" + id + "&player_name=Drifter&phone=0912000").ends_with("success"));
  ASSERT_TRUE(post("/submit_green_coins.php", "player_id=" + id + "&player_name=&coins=100").ends_with("true}"));

  // The form is 10 + 36 + 9 = 55 bytes, so the cases send lengths such as "+55", "55.0" and
  // "55,55". A parser that reads the leading number and ignores the rest would accept these.
  const std::string body = "player_id=" + id + "&amount=5";
  const std::string length = std::to_string(body.size());
  // The rest of this head is 55 bytes: 40 for the two lines of the board request, 11 for
  // "X-Padding: " and 4 for the closing line ends. The last case uses the same sum to reach
  // exactly 8192 bytes, blank line included.
  const std::string padding(10'019 - 55, 'p');
  const std::string board = "GET /leaderboard.php HTTP/1.1\r\nHost: x\r\n";
  // Pieces go out as separate writes. In the 9,000-byte case the first two come to 6,051 bytes,
  // still under 8 KiB, so the limit has to hold for the sum of the reads and not for one read.
  const struct {
    const char* what;
    std::vector<std::string> pieces;
    int status;
  } cases[] = {
      {"a length with a sign", {Withdrawal("Content-Length: +" + length + "\r\n", body)}, 400},
      {"a length with a fraction", {Withdrawal("Content-Length: " + length + ".0\r\n", body)}, 400},
      {"a list of lengths", {Withdrawal("Content-Length: " + length + "," + length + "\r\n", body)}, 400},
      {"two numbers", {Withdrawal("Content-Length: " + length + " " + length + "\r\n", body)}, 400},
      {"a zero byte after the length",
       {Withdrawal("Content-Length: " + length + std::string(1, '\0') + "\r\n", body)},
       400},
      {"two lengths", {Withdrawal("Content-Length: " + length + "\r\nContent-Length: " + length + "\r\n", body)}, 400},
      {"a header line without a colon", {Withdrawal("Content-Length: " + length + "\r\nNo colon here\r\n", body)}, 400},
      {"a folded header", {Withdrawal("X-Note: one\r\n two\r\nContent-Length: " + length + "\r\n", body)}, 400},
      {"a zero byte in a value",
       {Withdrawal("X-Note: a" + std::string(1, '\0') + "b\r\nContent-Length: " + length + "\r\n", body)},
       400},
      {"two hosts", {board + "Host: y\r\n\r\n"}, 400},
      {"no host", {"GET /leaderboard.php HTTP/1.1\r\n\r\n"}, 400},
      {"a 10,019-byte head in one write", {board + "X-Padding: " + padding + "\r\n\r\n"}, 431},
      {"a 9,000-byte head in pieces",
       {board + "X-Padding: " + std::string(3000, 'p'), std::string(3000, 'p'), std::string(3000, 'p') + "\r\n\r\n"},
       431},
      {"a 40,000-byte head in one write", {board + "X-Padding: " + std::string(40'000, 'p') + "\r\n\r\n"}, 431},
      {"a megabyte announced to a client that waits for leave",
       {Withdrawal("Content-Length: 1048576\r\nExpect: 100-continue\r\n", "")},
       413},
      {"a body of unannounced length", {Withdrawal("Transfer-Encoding: chunked\r\n", "0\r\n\r\n")}, 411},
      {"a head of exactly 8 KiB", {board + "X-Padding: " + std::string(8192 - 55, 'p') + "\r\n\r\n"}, 200},
  };
  for (const auto& [what, pieces, status] : cases) {
    const std::string reply = Exchange(port, pieces);
    EXPECT_EQ(StatusOf(reply), status) << what << ": " << reply.substr(0, 200);
    // The refusal has to come from the head alone: leave to continue would invite the very
    // megabyte that is then turned down.
    EXPECT_EQ(reply.find("100 Continue"), std::string::npos) << what;
  }
  // The balance starts at 100 and each withdrawal asks for 5, so one that slipped through behind a
  // correct status would show up here as 95.
  EXPECT_TRUE(Exchange(port, {"GET /get_green_coins.php?player_id=" + id + " HTTP/1.1\r\nHost: x\r\n\r\n"})
                  .ends_with("{\"success\":true,\"coins\":100}"))
      << "no refused withdrawal took anything";
  EXPECT_TRUE(Exchange(port, {Withdrawal("Content-Length: " + length + "\r\n", body)}).ends_with("\"amount\":5}"))
      << "the same withdrawal with a plain length goes through";
}

// A client that asks for a large file and reads none of it holds no worker: a player is answered at once, and the
// reader that never reads is cut off.
TEST_F(HttpLimits, ClientsThatNeverReadTheirReplyKeepNoPlayerWaiting) {
  // 20 MiB, far more than the small receive buffer below takes, so a reply cannot be finished
  // while its client reads nothing.
  const size_t size = 20 << 20;
  ASSERT_TRUE(Files::Write(folder / "served/data/large.mp3", std::string(size, 'm')));
  ASSERT_TRUE(Files::Write(folder / "served/data/small", "0123456789"));
  std::vector<int> idle;
  for (int i = 0; i < 12; ++i) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const int small = 4096;
    // Set before connecting, because TCP agrees on the window scale during the handshake.
    setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    ASSERT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
    const std::string request = "GET /data/large.mp3 HTTP/1.1\r\nHost: x\r\n\r\n";
    send(socket, request.data(), request.size(), MSG_NOSIGNAL);
    idle.push_back(socket);
  }
  std::this_thread::sleep_for(300ms);

  const auto realTime = MakeSystemHttp(HttpPacing::RealTime);
  const auto transfer = std::make_shared<HttpTransfer>();
  transfer->url = server->Address() + "/data/small";
  realTime->Start(transfer);
  const auto start = std::chrono::steady_clock::now();
  while (!transfer->IsDone() && std::chrono::steady_clock::now() - start < 4s) {
    realTime->Poll();
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_TRUE(transfer->Succeeded()) << "no answer in 4 s while the file's readers read nothing: " << transfer->Error();
  EXPECT_EQ(transfer->Body(), "0123456789");

  std::this_thread::sleep_for(8s);
  for (const int socket : idle) {
    // Draining comes last on purpose. Reading frees the buffers, so a connection still alive would
    // resume and deliver all 20 MiB; a shorter result is just what lay in the buffers when the
    // server gave up.
    EXPECT_LT(ReadAll(socket).size(), size) << "a reader that read nothing for 8 s was not cut off";
    close(socket);
  }
}

// The length of the listen queue of the socket that listens on the port, as the kernel reports it.
std::optional<uint32_t> ListenQueueOf(int port) {
  // Asks the kernel for a dump of the listening IPv4 TCP sockets. The result stays empty if
  // netlink cannot be opened or no listener on the port is reported.
  const int link = socket(AF_NETLINK, SOCK_DGRAM, NETLINK_SOCK_DIAG);
  if (link < 0) return std::nullopt;
  struct {
    nlmsghdr header;
    inet_diag_req_v2 request;
  } ask{};
  ask.header.nlmsg_len = sizeof ask;
  ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
  ask.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
  ask.request.sdiag_family = AF_INET;
  ask.request.sdiag_protocol = IPPROTO_TCP;
  // The field is a bit mask over TCP state numbers, and 10 is the listening state.
  ask.request.idiag_states = 1U << 10;  // listening
  ask.request.id.idiag_sport = htons(uint16_t(port));
  send(link, &ask, sizeof ask, 0);
  std::optional<uint32_t> queue;
  alignas(nlmsghdr) char buffer[16384];
  // A dump may span several datagrams with several messages each. The flag is needed because the
  // inner break leaves just the current datagram.
  for (bool more = true; more;) {
    int left = int(recv(link, buffer, sizeof buffer, 0));
    if (left <= 0) break;
    for (auto* message = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(message, left);
         message = NLMSG_NEXT(message, left)) {
      if (message->nlmsg_type == NLMSG_DONE || message->nlmsg_type == NLMSG_ERROR) {
        more = false;
        break;
      }
      const auto* socketFacts = static_cast<const inet_diag_msg*>(NLMSG_DATA(message));
      // For a listening socket this field holds the backlog limit, not bytes waiting to be sent.
      if (ntohs(socketFacts->id.idiag_sport) == port) queue = socketFacts->idiag_wqueue;
    }
  }
  close(link);
  return queue;
}

TEST_F(HttpLimits, TheListenQueueHoldsABurstOfNewConnections) {
  const std::optional<uint32_t> queue = ListenQueueOf(port);
  ASSERT_TRUE(queue) << "the kernel does not tell";
  // The kernel caps the backlog at net.core.somaxconn, so a machine with a setting below 128 fails
  // here whatever the server asks for.
  EXPECT_GE(*queue, 128U);
}

}  // namespace
}  // namespace Tovra
