/*
 * Start only queues a transfer; the next Poll settles it by the first that applies: no network, a
 * redirect, a script, or the real server.
 */
#include "support/scripted_http.h"

#include <utility>

#include "platform/core/text.h"

namespace Tovra {

void ScriptedHttp::On(std::string part, Script script) {
  // Goes to the front because Poll takes the first match, which makes a later script override an
  // earlier one.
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

void ScriptedHttp::Redirect(std::string part, std::string address) {
  redirects.emplace(redirects.begin(), std::move(part), std::move(address));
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
  // The queue is emptied first, so a transfer started by a reply waits for the next Poll and does
  // not change the vector being walked.
  for (const auto& transfer : std::exchange(waiting, {})) {
    const auto matches = [&](const auto& entry) { return Contains(transfer->url, entry.first); };
    const auto script = std::ranges::find_if(scripts, matches);
    const auto redirect = std::ranges::find_if(redirects, matches);
    if (!reachable) {
      transfer->Finish("The network is unreachable");
    } else if (redirect != redirects.end()) {
      // Keeps the address from the first slash after the host; the + 2 steps over the scheme's two
      // slashes. The transfer is shared with `sent`, so Sent then matches the new address.
      transfer->url = redirect->second + transfer->url.substr(transfer->url.find('/', transfer->url.find("//") + 2));
      real->Start(transfer);
    } else if (script != scripts.end()) {
      // Runs a copy, since a script may call On or ClearScripts and move or destroy the stored
      // one.
      Script(script->second)(*transfer);
    } else {
      real->Start(transfer);
    }
  }
  // Needed even with nothing queued, to move along transfers handed over earlier.
  real->Poll();
}

}  // namespace Tovra
