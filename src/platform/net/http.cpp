#include "platform/net/http.h"

#include "platform/core/math.h"
#include "platform/core/text.h"

namespace Tovra {

std::string HttpTransfer::Header(std::string_view name) const {
  const auto found = headers.find(ToLower(name));
  return found == headers.end() ? "" : found->second;
}

float HttpTransfer::Progress() const {
  const int64_t expected = ParseInt(Header("Content-Length")).value_or(0);
  return expected > 0 ? Clamp01(float(received) / float(expected)) : float(Succeeded());
}

void HttpTransfer::ReceiveHead(int statusCode, std::map<std::string, std::string> replyHeaders) {
  if (done) return;
  status = statusCode;
  headers = std::move(replyHeaders);
  if (downloadPath.empty()) return;
  if (status >= 300) return Finish(Format("HTTP {0}", status));
  file.open(downloadPath, std::ios::binary | (status == 206 ? std::ios::app : std::ios::trunc));
  if (!file) Finish("Cannot write " + downloadPath);
}

void HttpTransfer::ReceiveData(std::string_view data) {
  if (done) return;
  received += std::ssize(data);
  if (file.is_open()) {
    if (!file.write(data.data(), std::ssize(data)).flush()) Finish("Cannot write " + downloadPath);
  } else if (body.size() + data.size() > mostBytes) {
    Finish("The reply is too large");
  } else {
    body += data;
  }
}

void HttpTransfer::Finish(std::string failure) {
  if (std::exchange(done, true)) return;
  if (file.is_open()) file.close();
  error = failure.empty() && status >= 400 ? Format("HTTP {0}", status) : std::move(failure);
}

}  // namespace Tovra
