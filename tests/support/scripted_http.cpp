#include "support/scripted_http.h"

#include <utility>

#include "platform/core/text.h"

namespace Tovra {

void ScriptedHttp::On(std::string part, Script script) {
  scripts.emplace(scripts.begin(), std::move(part), std::move(script));
}

void ScriptedHttp::Reply(std::string part, std::string body, int status) {
  On(std::move(part), [body = std::move(body), status](HttpTransfer& transfer) {
    transfer.ReceiveHead(status, {{"content-length", std::to_string(body.size())}});
    if (transfer.method != "HEAD") transfer.ReceiveData(body);
    transfer.Finish();
  });
}

void ScriptedHttp::Fail(std::string part) {
  On(std::move(part), [](HttpTransfer& transfer) { transfer.Finish("Cannot connect"); });
}

void ScriptedHttp::Hang(std::string part) {
  On(std::move(part), [](HttpTransfer&) {});
}

std::vector<std::shared_ptr<HttpTransfer>> ScriptedHttp::Sent(std::string_view part) const {
  auto matches = sent;
  std::erase_if(matches, [&](const auto& transfer) { return !Contains(transfer->url, part); });
  return matches;
}

void ScriptedHttp::Start(std::shared_ptr<HttpTransfer> transfer) {
  sent.push_back(transfer);
  waiting.push_back(std::move(transfer));
}

void ScriptedHttp::Poll() {
  for (const auto& transfer : std::exchange(waiting, {})) {
    const auto script =
        std::ranges::find_if(scripts, [&](const auto& entry) { return Contains(transfer->url, entry.first); });
    if (!reachable) {
      transfer->Finish("The network is unreachable");
    } else if (script != scripts.end()) {
      Script(script->second)(*transfer);
    } else {
      real->Start(transfer);
    }
  }
  real->Poll();
}

}  // namespace Tovra
