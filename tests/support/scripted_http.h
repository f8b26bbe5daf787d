// The network as a test wants it: chosen addresses get scripted replies, and the rest reach the real server.
#pragma once

#include <functional>
#include <vector>

#include "platform/net/http.h"

namespace Tovra {

class ScriptedHttp final : public Http {
 public:
  // Gets the transfer in the frame after it was sent, and may leave it unfinished.
  using Script = std::function<void(HttpTransfer&)>;

  // For every address that contains `part`; the newest script wins.
  void On(std::string part, Script script);
  void Reply(std::string part, std::string body, int status = 200);
  void Fail(std::string part);
  void Hang(std::string part);
  // Sends the requests whose address contains `part` to the server at `address` (scheme, host and port) instead.
  void Redirect(std::string part, std::string address);
  void ClearScripts() {
    scripts.clear();
    redirects.clear();
  }
  // The requests so far whose address contains `part`.
  std::vector<std::shared_ptr<HttpTransfer>> Sent(std::string_view part) const;

  bool reachable = true;

  void Start(std::shared_ptr<HttpTransfer> transfer) override;
  void Poll() override;
  bool IsReachable(const std::string& /*url*/) const override { return reachable; }

 private:
  std::shared_ptr<Http> real = MakeSystemHttp(HttpPacing::Lockstep);
  std::vector<std::pair<std::string, Script>> scripts;
  std::vector<std::pair<std::string, std::string>> redirects;
  std::vector<std::shared_ptr<HttpTransfer>> sent, waiting;
};

}  // namespace Tovra
