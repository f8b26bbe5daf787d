// The transport under web requests: the real network, or a scripted one in tests.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Tovra {

// One request and its reply. The transport reports the reply's head, then its data, then the end.
class HttpTransfer {
 public:
  std::string method = "GET";
  std::string url;
  std::map<std::string, std::string> requestHeaders;
  std::string requestBody;
  float timeout = 0;  // real seconds for the whole request; 0 for none
  // Real seconds in which it must receive at least a byte, and at least `leastRate` bytes a second on average, at
  // every moment from the first such stretch after it was sent on; 0 for no such rule.
  float stallTimeout = 0;
  float leastRate = 0;
  size_t mostBytes = 4 << 20;  // of a reply kept in memory; a reply that announces more fails at its head
  // When set, a good reply's body goes to this file: appended for a 206 whose range starts where the file ends, from
  // the start for any other status.
  std::string downloadPath;
  // That the file may hold with the reply's body; a reply that announces more fails at its head, and a longer one
  // once it passes the bound. 0 for no bound
  int64_t mostFileBytes = 0;

  bool IsDone() const { return done; }
  // The transport completed and the status is below 400.
  bool Succeeded() const { return done && error.empty(); }
  const std::string& Error() const { return error; }
  int Status() const { return status; }
  const std::string& Body() const { return body; }
  std::string Header(std::string_view name) const;  // empty when absent
  int64_t ReceivedBytes() const { return received; }
  float Progress() const;

  // For transports. Header names are lower case.
  void ReceiveHead(int statusCode, std::map<std::string, std::string> replyHeaders);
  void ReceiveData(std::string_view data);
  void Finish(std::string failure = "");

 private:
  int status = 0;
  std::map<std::string, std::string> headers;
  std::string body;
  std::string error;
  std::ofstream file;
  int64_t fileBytes = 0;
  int64_t received = 0;
  bool done = false;
};

class Http {
 public:
  virtual ~Http() = default;
  virtual void Start(std::shared_ptr<HttpTransfer> transfer) = 0;
  // Makes progress without blocking, and drops transfers that were finished from outside.
  virtual void Poll() = 0;
  virtual bool IsReachable(const std::string& url) const = 0;
};

enum class HttpPacing {
  RealTime,
  // Every reply arrives within the next frame, so that a game run faster than real time repeats itself.
  Lockstep,
};

// Verifies certificates, and speaks plain HTTP to this machine only.
std::shared_ptr<Http> MakeSystemHttp(HttpPacing pacing = HttpPacing::RealTime);
bool IsAllowedAddress(const std::string& url);

}  // namespace Tovra
