#include "server/server.h"

#include <fcntl.h>
#include <microhttpd.h>
#include <netdb.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "server/content_routes.h"
#include "server/file_routes.h"
#include "server/game_routes.h"
#include "server/game_store.h"
#include "server/gift_code_route.h"
#include "server/http_routes.h"
#include "server/music_routes.h"

namespace Tovra {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kLargestBody = 4096;
constexpr size_t kLargestHead = 8192;
// From the connection to the last byte of its request, which is then answered 408; and, once it is in, the longest
// pause while its reply goes. The library's own time-out, a pause while the request comes, is only a backstop.
constexpr std::chrono::seconds kTimeToArrive{5};
constexpr unsigned kPauseSeconds = 5;
constexpr unsigned kLongestPauseSeconds = kPauseSeconds + 2;
constexpr unsigned kThreads = 8;
constexpr unsigned kListenQueue = 1024;
constexpr unsigned kConnections = 1000;
constexpr unsigned kConnectionsAnAddress = kConnections / 2;
// What the library may hold for one connection; a head that does not fit is refused by the library itself.
constexpr size_t kConnectionMemory = 32 * 1024;

constexpr std::string_view kTooSlow = "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool IsPlainNumber(const std::string& text) {
  return !text.empty() && text.size() <= 18 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// One connection, from its accept to its close. Each carries one request: every reply closes it.
struct Connection {
  MHD_Connection* handle = nullptr;
  int socket = -1;
  Clock::time_point deadline;
  bool requestIn = false;  // or answered before its body came
  std::string target;      // of its request, as sent
};

// Cuts off connections whose request is not in within its time: the library's own time-out only counts a pause,
// and a client that sends a byte now and then never pauses for long.
class Deadlines {
 public:
  Deadlines() : thread([this] { Watch(); }) {}
  ~Deadlines() {
    {
      const std::scoped_lock hold(lock);
      stopping = true;
    }
    wake.notify_all();
    thread.join();
  }

  // Keeps a second descriptor of the socket, so that the socket cut off is always this connection's, also when the
  // library has closed its own and the number is taken by a new connection.
  Connection* Open(MHD_Connection* handle, int socket) {
    auto* connection = new Connection{handle, fcntl(socket, F_DUPFD_CLOEXEC, 0), Clock::now() + kTimeToArrive};
    const std::scoped_lock hold(lock);
    open.insert(connection);
    return connection;
  }
  void Close(Connection* connection) {
    {
      const std::scoped_lock hold(lock);
      open.erase(connection);
    }
    if (connection->socket >= 0) close(connection->socket);
    delete connection;
  }
  void RequestIn(Connection* connection) {
    const std::scoped_lock hold(lock);
    connection->requestIn = true;
  }

 private:
  void Watch() {
    std::unique_lock hold(lock);
    while (!stopping) {
      wake.wait_for(hold, std::chrono::milliseconds(100));
      const Clock::time_point now = Clock::now();
      for (Connection* connection : open) {
        if (connection->requestIn || now < connection->deadline || connection->socket < 0) continue;
        connection->requestIn = true;
        send(connection->socket, kTooSlow.data(), kTooSlow.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        shutdown(connection->socket, SHUT_RDWR);  // the library sees the end and closes it
      }
    }
  }

  std::mutex lock;
  std::condition_variable wake;
  std::set<Connection*> open;
  bool stopping = false;
  std::thread thread;
};

// What the library has read of one request so far.
struct Exchange {
  HttpRequest request;
  bool bodyTooLong = false;
};

// The one range that a reply of `size` bytes is cut to, as first byte and length; nothing for the whole reply.
// Anything but one range that lies within the reply is refused.
struct Cut {
  int64_t first = 0, length = 0;
};
std::optional<std::optional<Cut>> RangeOf(const HttpRequest& request, int64_t size) {
  const std::optional<std::string> header = request.Header("range");
  if (!header) return std::optional<Cut>();
  const std::string& text = *header;
  if (!text.starts_with("bytes=") || text.find(',') != text.npos) return std::nullopt;
  const std::string bounds = text.substr(6);
  const size_t dash = bounds.find('-');
  if (dash == bounds.npos) return std::nullopt;
  const std::string from = bounds.substr(0, dash), to = bounds.substr(dash + 1);
  if ((!from.empty() && !IsPlainNumber(from)) || (!to.empty() && !IsPlainNumber(to)) || (from.empty() && to.empty()))
    return std::nullopt;
  if (from.empty()) {
    const int64_t last = std::stoll(to);  // the last bytes
    if (last <= 0 || last >= size) return std::nullopt;
    return Cut{size - last, last};
  }
  const int64_t first = std::stoll(from);
  const int64_t last = to.empty() ? size - 1 : std::stoll(to);
  if (first >= size || last >= size || last < first) return std::nullopt;
  return Cut{first, last - first + 1};
}

class HttpServer {
 public:
  explicit HttpServer(HttpRoutes routes) : routes(std::move(routes)) {}
  ~HttpServer() { Stop(); }

  // The port it listens on; throws when it cannot.
  int Start(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
      throw std::runtime_error("Cannot listen on " + host + ':' + service + ": no such address");
    }
    sockaddr_storage address{};
    std::memcpy(&address, found->ai_addr, found->ai_addrlen);
    const bool v6 = found->ai_family == AF_INET6;
    freeaddrinfo(found);

    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // Each connection takes two descriptors: the library's and that of its deadline.
    const unsigned connections =
        unsigned(std::clamp<rlim_t>(files.rlim_cur > 192 ? (files.rlim_cur - 64) / 2 : 64, 64, kConnections));
    daemon = MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | (v6 ? MHD_USE_IPv6 : 0), uint16_t(port),
                              nullptr, nullptr, &HttpServer::OnRequest, this, MHD_OPTION_SOCK_ADDR,
                              reinterpret_cast<sockaddr*>(&address), MHD_OPTION_THREAD_POOL_SIZE, kThreads,
                              MHD_OPTION_LISTEN_BACKLOG_SIZE, kListenQueue, MHD_OPTION_CONNECTION_LIMIT, connections,
                              MHD_OPTION_PER_IP_CONNECTION_LIMIT, std::min(connections, kConnectionsAnAddress),
                              MHD_OPTION_CONNECTION_TIMEOUT, kLongestPauseSeconds, MHD_OPTION_CONNECTION_MEMORY_LIMIT,
                              kConnectionMemory, MHD_OPTION_STRICT_FOR_CLIENT, 1, MHD_OPTION_NOTIFY_CONNECTION,
                              &HttpServer::OnConnection, this, MHD_OPTION_URI_LOG_CALLBACK, &HttpServer::OnTarget, this,
                              MHD_OPTION_NOTIFY_COMPLETED, &HttpServer::OnCompleted, this, MHD_OPTION_END);
    if (!daemon) throw std::runtime_error("Cannot listen on " + host + ':' + service);
    return MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT)->port;
  }

  void Stop() {
    if (daemon) MHD_stop_daemon(daemon);
    daemon = nullptr;
  }

 private:
  static void OnConnection(void* self, MHD_Connection* handle, void** context, MHD_ConnectionNotificationCode code) {
    Deadlines& deadlines = static_cast<HttpServer*>(self)->deadlines;
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
      *context = deadlines.Open(handle, MHD_get_connection_info(handle, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd);
    } else if (*context) {
      deadlines.Close(static_cast<Connection*>(*context));
      *context = nullptr;
    }
  }

  static Connection* ConnectionOf(MHD_Connection* handle) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(handle, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info ? static_cast<Connection*>(info->socket_context) : nullptr;
  }

  // The request's target before the library splits and decodes it.
  static void* OnTarget(void* /*self*/, const char* target, MHD_Connection* handle) {
    if (Connection* connection = ConnectionOf(handle)) connection->target = target;
    return nullptr;
  }

  static void OnCompleted(void* /*self*/, MHD_Connection* /*handle*/, void** context,
                          MHD_RequestTerminationCode /*code*/) {
    delete static_cast<Exchange*>(*context);
    *context = nullptr;
  }

  static MHD_Result OnRequest(void* self, MHD_Connection* handle, const char* /*url*/, const char* method,
                              const char* version, const char* upload, size_t* uploadSize, void** context) {
    auto& server = *static_cast<HttpServer*>(self);
    if (!*context) {
      auto* exchange = new Exchange;
      *context = exchange;
      return server.Begin(handle, method, version, exchange->request);
    }
    auto& exchange = *static_cast<Exchange*>(*context);
    if (*uploadSize > 0) {
      if (exchange.request.body.size() + *uploadSize > kLargestBody) {
        exchange.bodyTooLong = true;
      } else {
        exchange.request.body.append(upload, *uploadSize);
      }
      *uploadSize = 0;
      return MHD_YES;
    }
    if (Connection* connection = ConnectionOf(handle)) server.deadlines.RequestIn(connection);
    MHD_set_connection_option(handle, MHD_CONNECTION_OPTION_TIMEOUT, kPauseSeconds);
    if (exchange.bodyTooLong) return Refuse(handle, 413, "The request is too long.");
    return server.Finish(handle, exchange.request);
  }

  // Called once the head is in, before a client that waits for leave to send its body is given it; a request that
  // the server will not take is answered here.
  MHD_Result Begin(MHD_Connection* handle, const char* method, const char* version, HttpRequest& request) {
    const auto refuse = [&](int status, const char* reason) {
      if (Connection* connection = ConnectionOf(handle)) deadlines.RequestIn(connection);
      MHD_set_connection_option(handle, MHD_CONNECTION_OPTION_TIMEOUT, kPauseSeconds);
      return Refuse(handle, status, reason);
    };
    const MHD_ConnectionInfo* head = MHD_get_connection_info(handle, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE);
    if (!head || head->header_size > kLargestHead) return refuse(431, "The request's head is too long.");

    auto keep = [&](MHD_ValueKind, const char* key, size_t keySize, const char* value, size_t valueSize) {
      request.headers.emplace_back(Lower(std::string(key, keySize)), std::string(value, valueSize));
      return MHD_YES;
    };
    using Keep = decltype(keep);
    MHD_get_connection_values_n(
        handle, MHD_HEADER_KIND,
        [](void* each, MHD_ValueKind kind, const char* key, size_t keySize, const char* value, size_t valueSize) {
          return (*static_cast<Keep*>(each))(kind, key, keySize, value, valueSize);
        },
        &keep);
    const auto count = [&](const char* name) {
      return std::ranges::count_if(request.headers, [&](const auto& header) { return header.first == name; });
    };
    // The library cuts a value at a zero byte and joins a folded line to the one before; either leaves bytes of the
    // head that its lines, written with one blank after each colon, do not account for.
    const Connection* connection = ConnectionOf(handle);
    const std::string target = connection ? connection->target : "/";
    size_t accounted = std::strlen(method) + 1 + target.size() + 1 + std::strlen(version) + 4;
    for (const auto& [name, value] : request.headers) accounted += name.size() + 2 + value.size() + 2;
    if (head->header_size > accounted) return refuse(400, "The head holds a zero byte or a folded line.");
    if (count("host") > 1) return refuse(400, "The request names its host more than once.");
    if (count("host") == 0 && std::strcmp(version, MHD_HTTP_VERSION_1_1) == 0)
      return refuse(400, "The request names no host.");
    if (count("content-length") > 1) return refuse(400, "The request gives its length more than once.");
    const std::optional<std::string> length = request.Header("content-length");
    if (length && !IsPlainNumber(*length)) return refuse(400, "The request's length is not a plain number.");

    request.method = method;
    // No route takes another method.
    if (request.method != "GET" && request.method != "HEAD" && request.method != "POST") return refuse(404, "");
    // A body of unannounced or compressed length would get past the size limit.
    if (request.Header("transfer-encoding") || request.Header("content-encoding") ||
        (request.method == "POST" && !length)) {
      return refuse(411, "The request must give its length.");
    }
    if (length && std::stoull(*length) > kLargestBody) return refuse(413, "The request is too long.");

    const size_t question = target.find('?');
    request.path = DecodeUrl(std::string_view(target).substr(0, question), false);
    if (question != target.npos) request.params = ParseFields(std::string_view(target).substr(question + 1));
    return MHD_YES;
  }

  MHD_Result Finish(MHD_Connection* handle, HttpRequest& request) {
    const std::optional<std::string> type = request.Header("content-type");
    if (type && Lower(*type).starts_with("application/x-www-form-urlencoded")) {
      for (auto& field : ParseFields(request.body)) request.params.push_back(std::move(field));
    }
    HttpResponse response;
    try {
      if (!routes.Answer(request, response)) return Refuse(handle, 404, "");
    } catch (const GameStore::DiskFull& full) {
      if (full.first) std::cerr << full.what() << '\n' << std::flush;
      return Refuse(handle, 503, "The server's disk is full, so nothing can be saved now. Try again later.");
    } catch (const std::exception& error) {
      std::cerr << "The server could not answer " << request.method << ' ' << request.path << ": " << error.what()
                << '\n'
                << std::flush;
      return Refuse(handle, 500, "The server could not answer this request.");
    }
    return Send(handle, request, std::move(response));
  }

  static MHD_Result Send(MHD_Connection* handle, const HttpRequest& request, HttpResponse response) {
    int file = -1;
    int64_t size = int64_t(response.body.size());
    if (!response.file.empty()) {
      file = open(response.file.c_str(), O_RDONLY | O_CLOEXEC);
      struct stat facts {};
      if (file < 0 || fstat(file, &facts) != 0) {
        if (file >= 0) close(file);
        return Refuse(handle, 404, "");
      }
      size = facts.st_size;
    }
    std::optional<Cut> cut;
    if (response.status == 200) {
      const std::optional<std::optional<Cut>> range = RangeOf(request, size);
      if (!range) {
        if (file >= 0) close(file);
        return Refuse(handle, 416, "");
      }
      cut = *range;
    }
    const int64_t first = cut ? cut->first : 0, length = cut ? cut->length : size;
    MHD_Response* reply = file >= 0 ? MHD_create_response_from_fd_at_offset64(uint64_t(length), file, uint64_t(first))
                                    : MHD_create_response_from_buffer(size_t(length), response.body.data() + first,
                                                                      MHD_RESPMEM_MUST_COPY);
    if (!reply) {
      if (file >= 0) close(file);
      return MHD_NO;
    }
    if (!response.type.empty()) MHD_add_response_header(reply, MHD_HTTP_HEADER_CONTENT_TYPE, response.type.c_str());
    if (file >= 0) MHD_add_response_header(reply, MHD_HTTP_HEADER_ACCEPT_RANGES, "bytes");
    if (cut) {
      const std::string range =
          "bytes " + std::to_string(first) + '-' + std::to_string(first + length - 1) + '/' + std::to_string(size);
      MHD_add_response_header(reply, MHD_HTTP_HEADER_CONTENT_RANGE, range.c_str());
    }
    MHD_add_response_header(reply, MHD_HTTP_HEADER_CONNECTION, "close");
    const MHD_Result queued = MHD_queue_response(handle, unsigned(cut ? 206 : response.status), reply);
    MHD_destroy_response(reply);
    return queued;
  }

  static MHD_Result Refuse(MHD_Connection* handle, int status, std::string_view reason) {
    std::string body(reason);
    if (!body.empty()) body += '\n';
    MHD_Response* reply = MHD_create_response_from_buffer(body.size(), body.data(), MHD_RESPMEM_MUST_COPY);
    if (!reply) return MHD_NO;
    MHD_add_response_header(reply, MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain; charset=utf-8");
    MHD_add_response_header(reply, MHD_HTTP_HEADER_CONNECTION, "close");
    const MHD_Result queued = MHD_queue_response(handle, unsigned(status), reply);
    MHD_destroy_response(reply);
    return queued;
  }

  HttpRoutes routes;
  Deadlines deadlines;
  MHD_Daemon* daemon = nullptr;
};

}  // namespace

struct Server::Listener {
  std::unique_ptr<GameStore> store;
  std::unique_ptr<HttpServer> http;
};

Server::Server(const ServerOptions& options) : listener(std::make_unique<Listener>()) {
  std::signal(SIGPIPE, SIG_IGN);
  const std::string dataFolder = options.dataFolder.empty() ? "." : options.dataFolder;
  std::error_code made;
  std::filesystem::create_directories(dataFolder, made);
  // The store tells of a full disk.
  if (made && made != std::errc::no_space_on_device) {
    throw std::filesystem::filesystem_error("cannot create directories", dataFolder, made);
  }
  listener->store = std::make_unique<GameStore>(dataFolder + "/players.db");
  HttpRoutes routes;
  AddGameRoutes(routes, *listener->store);
  const std::filesystem::path programFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  AddGiftCodeRoute(routes, (programFolder / "assets/gift_codes.json").string());
  const std::string served = options.filesFolder.empty() ? (programFolder / "served").string() : options.filesFolder;
  AddMusicRoutes(routes, served);
  AddContentRoutes(routes, served);
  AddFileRoutes(routes, served);

  listener->http = std::make_unique<HttpServer>(std::move(routes));
  const int port = listener->http->Start(options.host, options.port);
  address = "http://" + options.host + ':' + std::to_string(port);
}

Server::~Server() {
  // The connections close before the store that their requests use.
  listener->http.reset();
}

}  // namespace Tovra
