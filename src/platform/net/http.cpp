/*
 * Collects one reply, in memory or in a file, for whichever transport delivers it. ReceiveHead
 * judges what the reply announces and opens the file, ReceiveData adds each piece within the
 * bounds, and Finish settles the result. Once done is set, further calls to these three change
 * nothing, so a transfer can be ended early while its transport still reports to it.
 */
#include "platform/net/http.h"

#include <cerrno>
#include <cstring>

#include "platform/core/math.h"
#include "platform/core/text.h"
#include "platform/storage/files.h"

namespace Tovra {
namespace {

// The first byte of a partial reply's "bytes FIRST-LAST/SIZE".
std::optional<int64_t> RangeStart(std::string_view range) {
  if (!range.starts_with("bytes ") || range.find('-') == std::string_view::npos) return std::nullopt;
  return ParseInt(range.substr(6, range.find('-') - 6));
}

}  // namespace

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
  // What a reply says it will bring is refused before a byte of it is taken; a HEAD's length is only told.
  const int64_t announced = method == "HEAD" ? -1 : ParseInt(Header("Content-Length")).value_or(-1);
  if (downloadPath.empty()) {
    if (announced > int64_t(mostBytes)) Finish("The reply is too large");
    return;
  }
  // Comes before the file is opened, so that an error page never replaces what the file holds.
  if (status >= 300) return Finish(Format("HTTP {0}", status));
  fileBytes = 0;
  if (status == 206) {
    // A piece that does not start where the file ends would land in the wrong place.
    fileBytes = Files::Size(downloadPath);
    const std::optional<int64_t> start = RangeStart(Header("Content-Range"));
    // A missing start differs from every number and is refused too. A file of 500 bytes accepts
    // only a piece that starts at 500.
    if (start != fileBytes) {
      return Finish(Format("The reply's range starts at {0}, not at {1} where {2} ends",
                           start ? std::to_string(*start) : "no stated byte", fileBytes, downloadPath));
    }
  }
  // A partial reply's length covers just its piece, so the bytes on disk are added: 600 there and
  // 500 announced exceed a bound of 1,000.
  if (mostFileBytes > 0 && announced >= 0 && fileBytes + announced > mostFileBytes) {
    return Finish(Format("The reply of {0} bytes is longer than the {1} bytes that {2} may hold", fileBytes + announced,
                         mostFileBytes, downloadPath));
  }
  file.open(downloadPath, std::ios::binary | (status == 206 ? std::ios::app : std::ios::trunc));
  if (!file) Finish(Format("Cannot write {0}: {1}", downloadPath, std::strerror(errno)));
}

void HttpTransfer::ReceiveData(std::string_view data) {
  if (done) return;
  received += std::ssize(data);
  if (file.is_open()) {
    fileBytes += std::ssize(data);
    // Catches replies that announced no length or too small a one. The piece that passes the bound
    // is not written.
    if (mostFileBytes > 0 && fileBytes > mostFileBytes) {
      return Finish(Format("The reply is longer than the {0} bytes that {1} may hold", mostFileBytes, downloadPath));
    }
    // Flushed each time, so that a write error such as a full disk shows at this piece.
    if (!file.write(data.data(), std::ssize(data)).flush()) {
      Finish(Format("Cannot write {0}: {1}", downloadPath, std::strerror(errno)));
    }
  } else if (body.size() + data.size() > mostBytes) {
    Finish("The reply is too large");
  } else {
    body += data;
  }
}

void HttpTransfer::Finish(std::string failure) {
  if (std::exchange(done, true)) return;
  if (file.is_open()) file.close();
  // A stated failure outranks the status. Without one, a 404 gives "HTTP 404", and a body kept in
  // memory stays readable.
  error = failure.empty() && status >= 400 ? Format("HTTP {0}", status) : std::move(failure);
}

}  // namespace Tovra
