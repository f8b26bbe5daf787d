// A web request made from a routine. Letting go of it aborts it, so a routine that ends drops its late reply.
//
//   WebRequest request = WebRequest::Get(Network::Url("/leaderboard.php"));
//   request->timeout = 5;
//   co_await request.Finished();
//   if (request->Succeeded()) Show(request->Body());
#pragma once

#include <utility>
#include <vector>

#include "platform/net/http.h"
#include "platform/scene/routine.h"

namespace Tovra {

class WebRequest {
 public:
  using Form = std::vector<std::pair<std::string, std::string>>;

  static WebRequest Get(std::string url) { return {"GET", std::move(url)}; }
  static WebRequest Head(std::string url) { return {"HEAD", std::move(url)}; }
  // A GET of a file, which fails once it brings less than the least download rate over a stretch of its slow seconds.
  static WebRequest Download(std::string url);
  static WebRequest Post(std::string url, const Form& form);

  WebRequest(WebRequest&&) = default;
  ~WebRequest();

  HttpTransfer* operator->() const { return transfer.get(); }
  // Starts it, unless it has been started.
  void Send();
  // Sends it and waits for its end.
  Routine Finished();

 private:
  WebRequest(std::string method, std::string url);

  std::shared_ptr<HttpTransfer> transfer = std::make_shared<HttpTransfer>();
  bool sent = false;
};

namespace Network {
// A download that brings less than 1 KiB a second for half a minute is one that a server drips or a link has all
// but lost: the slowest mobile link that can play the game brings many times that, and a player who waits longer
// sees nothing come.
constexpr float kLeastDownloadRate = 1024;
constexpr float kSlowDownloadSeconds = 30;

void Use(std::shared_ptr<Http> http);
void SetServer(std::string address);
// Called by the engine once a frame.
void Poll();

// The server's address followed by `path`.
std::string Url(std::string_view path);
bool IsReachable();
std::string PercentEncode(std::string_view text);
}  // namespace Network

}  // namespace Tovra
