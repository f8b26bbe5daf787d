#include "server/server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <poll.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include "server/content_routes.h"
#include "server/file_routes.h"
#include "server/game_routes.h"
#include "server/game_store.h"
#include "server/gift_code_route.h"
#include "server/music_routes.h"
#include "server/request_gatherer.h"

namespace Tovra {
namespace {

constexpr size_t kLargestBody = 4096;
constexpr size_t kThreads = 6;
constexpr int kWriteTimeoutMs = 5000;

// Runs each task where it is given: the thread that accepts a connection only hands it to the gatherer.
class AtOnce : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> task) override { task(); }
  void shutdown() override {}
};

void AddressOf(int (*query)(int, sockaddr*, socklen_t*), int socket, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (query(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

// A request that was read in full beforehand, and the connection that takes the reply.
class GatheredStream : public httplib::Stream {
 public:
  GatheredStream(int socket, std::string request) : connection(socket), request(std::move(request)) {}

  bool is_readable() const override { return taken < request.size(); }
  bool is_writable() const override {
    pollfd ready{connection, POLLOUT, 0};
    return poll(&ready, 1, kWriteTimeoutMs) > 0 && (ready.revents & (POLLERR | POLLHUP)) == 0;
  }
  ssize_t read(char* data, size_t size) override {
    const size_t count = std::min(size, request.size() - taken);
    std::memcpy(data, request.data() + taken, count);
    taken += count;
    return ssize_t(count);
  }
  ssize_t write(const char* data, size_t size) override {
    if (!is_writable()) return -1;
    ssize_t sent = 0;
    do {
      sent = send(connection, data, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    AddressOf(getpeername, connection, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    AddressOf(getsockname, connection, ip, port);
  }
  socket_t socket() const override { return connection; }

 private:
  int connection;
  std::string request;
  size_t taken = 0;
};

// The library's server, whose workers only see requests that have come in whole: slow or silent clients wait in
// the gatherer, and none of them can keep another player's request from its answer.
class GameHttpServer : public httplib::Server {
 public:
  GameHttpServer()
      : workers(kThreads),
        gatherer(std::make_unique<RequestGatherer>(
            RequestGatherer::Limits{.body = kLargestBody}, [this](int socket, std::string request) {
              workers.enqueue(
                  [this, socket, request = std::move(request)]() mutable { Answer(socket, std::move(request)); });
            })) {}
  ~GameHttpServer() override {
    gatherer.reset();
    workers.shutdown();
  }

 private:
  bool process_and_close_socket(socket_t socket) override {
    gatherer->Add(socket);
    return true;
  }

  void Answer(int socket, std::string request) {
    GatheredStream stream(socket, std::move(request));
    bool closed = false;
    process_request(stream, true, closed, nullptr);
    shutdown(socket, SHUT_RDWR);
    close(socket);
  }

  httplib::ThreadPool workers;
  std::unique_ptr<RequestGatherer> gatherer;
};

void Configure(httplib::Server& http) {
  http.new_task_queue = [] { return new AtOnce; };
  http.set_tcp_nodelay(true);
  http.set_payload_max_length(kLargestBody);
  // The library's own options would let two servers share a port.
  http.set_socket_options([](socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // A body of unannounced or compressed length would get past the size limit.
  http.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
    const bool hasBody = request.method != "GET" && request.method != "HEAD";
    if (!request.has_header("Transfer-Encoding") && !request.has_header("Content-Encoding") &&
        (!hasBody || request.has_header("Content-Length"))) {
      return httplib::Server::HandlerResponse::Unhandled;
    }
    response.status = 411;
    return httplib::Server::HandlerResponse::Handled;
  });
}

}  // namespace

struct Server::Listener {
  std::unique_ptr<GameStore> store;
  GameHttpServer http;
  std::thread thread;
};

Server::Server(const ServerOptions& options) : listener(std::make_unique<Listener>()) {
  std::signal(SIGPIPE, SIG_IGN);
  httplib::Server& http = listener->http;
  Configure(http);
  const std::string dataFolder = options.dataFolder.empty() ? "." : options.dataFolder;
  std::error_code made;
  std::filesystem::create_directories(dataFolder, made);
  // The store tells of a full disk.
  if (made && made != std::errc::no_space_on_device) {
    throw std::filesystem::filesystem_error("cannot create directories", dataFolder, made);
  }
  listener->store = std::make_unique<GameStore>(dataFolder + "/players.db");
  AddGameRoutes(http, *listener->store);
  const std::filesystem::path programFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  AddGiftCodeRoute(http, (programFolder / "assets/gift_codes.json").string());
  const std::string served = options.filesFolder.empty() ? (programFolder / "served").string() : options.filesFolder;
  AddMusicRoutes(http, served);
  AddContentRoutes(http, served);
  AddFileRoutes(http, served);

  const int port = options.port == 0                               ? http.bind_to_any_port(options.host)
                   : http.bind_to_port(options.host, options.port) ? options.port
                                                                   : -1;
  if (port < 0) throw std::runtime_error("Cannot listen on " + options.host + ':' + std::to_string(options.port));
  address = "http://" + options.host + ':' + std::to_string(port);
  listener->thread = std::thread([&http] { http.listen_after_bind(); });
  while (!http.is_running()) std::this_thread::yield();
}

Server::~Server() {
  listener->http.stop();
  listener->thread.join();
}

}  // namespace Tovra
