/*
 * Starts web requests and watches them until they end. Send records a Watch and hands the transfer
 * to the game's Http; from then on Network::Poll moves data, applies the time limits and forgets
 * finished transfers, in that order. The request and its watch share one HttpTransfer, which is
 * how a dropped request or a timeout becomes visible to the other side. Network::Use has to come
 * before the first Send or Poll, as both call the stored Http.
 */
#include "platform/net/web_request.h"

#include <cmath>
#include <deque>

#include "platform/core/text.h"
#include "platform/core/time.h"

namespace Tovra {
namespace {

struct Watch {
  std::shared_ptr<HttpTransfer> transfer;
  double sentAt;
  // When the count of received bytes changed, and to what, from the last change at or before the stretch that the
  // rate is measured over.
  std::deque<std::pair<double, int64_t>> counts;
};

struct Client {
  std::shared_ptr<Http> http;
  std::string serverAddress;
  std::vector<Watch> watches;
};

void EnforceTimeouts(Watch& watch) {
  HttpTransfer& transfer = *watch.transfer;
  const double now = Time::RealNow();
  if (transfer.timeout > 0 && now - watch.sentAt >= transfer.timeout) return transfer.Finish("Request timeout");
  if (transfer.stallTimeout <= 0) return;
  auto& counts = watch.counts;
  // The list is never empty: Send puts in the first entry, and the trimming below leaves at least
  // one.
  if (counts.back().second != transfer.ReceivedBytes()) counts.emplace_back(now, transfer.ReceivedBytes());
  const double stretchStart = now - transfer.stallTimeout;
  while (counts.size() > 1 && counts[1].first <= stretchStart) counts.pop_front();
  // Until a whole stretch has passed since it was sent, there is nothing to measure.
  if (counts.front().first > stretchStart) return;
  // At 1024 bytes a second over 30 s this is 30720. Say the count became 20000 at 10 s and 50000
  // at 25 s: at 40 s the stretch starts at 10 s, only 30000 bytes came within it, and the request
  // fails. With a rate of 0, a single byte is enough.
  const auto least = std::max(int64_t{1}, int64_t(std::ceil(double(transfer.leastRate) * transfer.stallTimeout)));
  if (transfer.ReceivedBytes() - counts.front().second >= least) return;
  transfer.Finish(transfer.leastRate > 0 ? Format("Request slower than {0} bytes a second for {1} s",
                                                  int64_t(transfer.leastRate), int64_t(transfer.stallTimeout))
                                         : "Request stalled");
}

}  // namespace

WebRequest::WebRequest(std::string method, std::string url) {
  transfer->method = std::move(method);
  transfer->url = std::move(url);
}

WebRequest WebRequest::Download(std::string url) {
  WebRequest request = Get(std::move(url));
  request->stallTimeout = Network::kSlowDownloadSeconds;
  request->leastRate = Network::kLeastDownloadRate;
  return request;
}

WebRequest WebRequest::Post(std::string url, const Form& form) {
  WebRequest request("POST", std::move(url));
  request->requestHeaders["Content-Type"] = "application/x-www-form-urlencoded";
  std::string& body = request->requestBody;
  for (const auto& [name, value] : form) {
    // The fields a = "1" and b = "x y" give "a=1&b=x%20y".
    body += (body.empty() ? "" : "&") + Network::PercentEncode(name) + '=' + Network::PercentEncode(value);
  }
  return request;
}

WebRequest::~WebRequest() {
  // A request that was moved from no longer holds a transfer, so only the new owner aborts it.
  if (transfer) transfer->Finish("Request aborted");
}

void WebRequest::Send() {
  // Makes a second call harmless, so Finished can follow an explicit Send.
  if (std::exchange(sent, true)) return;
  Client& client = PerGame<Client>();
  // Recorded before Start, which may finish the transfer at once; the next Poll then removes the
  // watch.
  client.watches.push_back({transfer, Time::RealNow(), {{Time::RealNow(), 0}}});
  client.http->Start(transfer);
}

Routine WebRequest::Finished() {
  Send();
  while (!transfer->IsDone()) co_await NextFrame();
}

void Network::Use(std::shared_ptr<Http> http) { PerGame<Client>().http = std::move(http); }

// Paths passed to Url begin with a slash, so one left at the end here would be doubled.
void Network::SetServer(std::string address) {
  while (address.ends_with('/')) address.pop_back();
  PerGame<Client>().serverAddress = std::move(address);
}

void Network::Poll() {
  Client& client = PerGame<Client>();
  // Comes before the limits, so that bytes which have just arrived count in the request's favour.
  client.http->Poll();
  for (Watch& watch : client.watches) EnforceTimeouts(watch);
  std::erase_if(client.watches, [](const Watch& watch) { return watch.transfer->IsDone(); });
}

std::string Network::Url(std::string_view path) { return PerGame<Client>().serverAddress + std::string(path); }

bool Network::IsReachable() { return PerGame<Client>().http->IsReachable(Url("/")); }

std::string Network::PercentEncode(std::string_view text) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string encoded;
  for (const unsigned char c : text) {
    // Works on bytes, so "é" in UTF-8 becomes "%C3%A9", and a slash becomes "%2F".
    if (c < 128 && (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')) {
      encoded += char(c);
    } else {
      encoded += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return encoded;
}

}  // namespace Tovra
