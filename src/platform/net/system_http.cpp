/*
 * Carries out HTTP transfers on one libcurl multi handle, which advances when Poll calls Pump.
 * Start refuses a disallowed address at once, and otherwise wraps the transfer in a Connection
 * that configures an easy handle and joins it to the multi handle. What libcurl delivers is passed
 * on to the shared HttpTransfer. Once that transfer is done, whether ended here or by another
 * holder, Pump drops its connection.
 */
#include <arpa/inet.h>
#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <list>

#include "platform/core/text.h"
#include "platform/net/http.h"

namespace Tovra {
namespace {

// Gives an empty string when libcurl cannot parse the URL or the URL lacks that part. The text
// belongs to libcurl, so it is copied and then released with curl_free.
std::string UrlPart(const std::string& url, CURLUPart part) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  char* text = nullptr;
  if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) || curl_url_get(parsed.get(), part, &text, 0))
    return "";
  std::string result = text;
  curl_free(text);
  return result;
}

bool IsLoopback(const std::string& url) {
  const std::string host = UrlPart(url, CURLUPART_HOST);
  in_addr address{};
  return host == "localhost" || host == "[::1]" ||
         (inet_pton(AF_INET, host.c_str(), &address) == 1 && ntohl(address.s_addr) >> 24 == 127);
}

// Ties one transfer to one easy handle. libcurl keeps this object's address for its callbacks and
// messages, so the object must stay where it was built.
class Connection {
 public:
  Connection(CURLM* multi, std::shared_ptr<HttpTransfer> request) : transfer(std::move(request)), multi(multi) {
    for (const auto& [name, value] : transfer->requestHeaders) {
      headerList = curl_slist_append(headerList, Format("{0}: {1}", name, value).c_str());
    }
    curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // An empty proxy name also overrides proxies set in the environment, which could not reach
    // this machine's own loopback.
    if (IsLoopback(transfer->url)) curl_easy_setopt(easy, CURLOPT_PROXY, "");
    if (transfer->method == "POST") {
      // libcurl does not copy the body, so it must stay unchanged while the request runs; the
      // shared transfer keeps it alive.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->requestBody.c_str());
    } else {
      curl_easy_setopt(easy, CURLOPT_NOBODY, long{transfer->method == "HEAD"});
    }
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Redirects may lead only to https, even when the first address was http on loopback.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_multi_add_handle(multi, easy);
  }
  Connection(const Connection&) = delete;

  ~Connection() {
    // The handle leaves the multi handle before it is freed, and the header list goes last because
    // the handle refers to it.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headerList);
  }

  void End(CURLcode result) {
    // A reply without a body, such as one to HEAD, never reaches OnData, so its head is reported
    // here.
    if (result == CURLE_OK) ReportHead();
    transfer->Finish(result == CURLE_OK ? "" : curl_easy_strerror(result));
  }

  const std::shared_ptr<HttpTransfer> transfer;

 private:
  static size_t OnData(char* data, size_t /*one*/, size_t size, Connection* self) {
    self->ReportHead();
    self->transfer->ReceiveData({data, size});
    // Returning fewer bytes than were offered makes libcurl break off the transfer.
    return self->transfer->IsDone() ? 0 : size;
  }

  void ReportHead() {
    // A status other than 0 means that the head has been reported, so later chunks of the body
    // skip this.
    if (transfer->Status() != 0) return;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    std::map<std::string, std::string> headers;
    // The -1 selects the last response, so headers of earlier redirects are left out. When a name
    // repeats, the last value stays.
    for (curl_header* header = nullptr; (header = curl_easy_nextheader(easy, CURLH_HEADER, -1, header));) {
      headers[ToLower(header->name)] = header->value;
    }
    transfer->ReceiveHead(int(status), std::move(headers));
  }

  CURLM* multi;
  CURL* easy = curl_easy_init();
  curl_slist* headerList = nullptr;
};

class SystemHttp final : public Http {
 public:
  explicit SystemHttp(HttpPacing pacing) : pacing(pacing) {
    curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, 4L);
  }

  ~SystemHttp() override {
    // Each connection detaches itself from the multi handle, so all of them must go before that is
    // cleaned up.
    connections.clear();
    curl_multi_cleanup(multi);
  }

  void Start(std::shared_ptr<HttpTransfer> transfer) override {
    if (!IsAllowedAddress(transfer->url)) return transfer->Finish("Only https addresses are allowed: " + transfer->url);
    connections.emplace_back(multi, std::move(transfer));
  }

  // In lockstep this blocks until no transfer remains, waiting up to 10 ms at a time for network
  // activity; otherwise it pumps once and returns.
  void Poll() override {
    while (Pump() && pacing == HttpPacing::Lockstep) curl_multi_poll(multi, nullptr, 0, 10, nullptr);
  }

  bool IsReachable(const std::string& url) const override {
    ifaddrs* interfaces = nullptr;
    // Loopback needs no network, and when the interfaces cannot be listed the answer leans towards
    // reachable.
    if (IsLoopback(url) || getifaddrs(&interfaces) != 0) return true;
    bool reachable = false;
    for (const ifaddrs* each = interfaces; each; each = each->ifa_next) {
      reachable |= (each->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING;
    }
    freeifaddrs(interfaces);
    return reachable;
  }

 private:
  // True while transfers remain.
  bool Pump() {
    const auto isDone = [](const Connection& connection) { return connection.transfer->IsDone(); };
    // Transfers ended from outside, by a timeout or an abort, go first so that no more data is
    // moved for them.
    connections.remove_if(isDone);
    if (connections.empty()) return false;
    int count = 0;
    curl_multi_perform(multi, &count);
    while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
      Connection* connection = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &connection);
      // Only marks the transfer as done. Removing its handle here would invalidate the message
      // being read, so the connection is dropped after the loop.
      connection->End(message->data.result);
    }
    connections.remove_if(isDone);
    return !connections.empty();
  }

  HttpPacing pacing;
  CURLM* multi = curl_multi_init();
  // A list, because its elements keep their addresses when others come and go.
  std::list<Connection> connections;
};

}  // namespace

bool IsAllowedAddress(const std::string& url) {
  const std::string scheme = UrlPart(url, CURLUPART_SCHEME);
  // A URL that cannot be parsed has an empty scheme and is refused.
  return scheme == "https" || (scheme == "http" && IsLoopback(url));
}

std::shared_ptr<Http> MakeSystemHttp(HttpPacing pacing) {
  // A static local, so libcurl is initialised once, before the first multi handle is made.
  [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
  return std::make_shared<SystemHttp>(pacing);
}

}  // namespace Tovra
