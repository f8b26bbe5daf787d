#include "server/server.h"

#include <httplib.h>

#include <csignal>
#include <filesystem>
#include <thread>

#include "server/content_routes.h"
#include "server/file_routes.h"
#include "server/game_routes.h"
#include "server/game_store.h"
#include "server/gift_code_route.h"
#include "server/music_routes.h"

namespace Tovra {
namespace {

constexpr size_t kLargestBody = 4096;
constexpr size_t kThreads = 6;

void Configure(httplib::Server& http) {
  http.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  http.set_tcp_nodelay(true);
  // An idle connection would hold a thread, and delay stopping.
  http.set_keep_alive_max_count(1);
  http.set_keep_alive_timeout(2);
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
  httplib::Server http;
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
