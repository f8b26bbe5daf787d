/*
 * Gathers requests on one thread that polls the waiting sockets together with an event descriptor.
 * New sockets are queued under a lock and the event wakes the thread, which takes them over, gives
 * each a deadline and appends what arrives to that connection's buffer. After each read the buffer
 * is judged again from its start, and the connection is kept, closed, or passed with its bytes to
 * the handler. Stopping sets a flag under the same lock, wakes the thread and joins it before the
 * remaining sockets and the event are closed.
 */
#include "server/request_gatherer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

namespace Tovra {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kEndOfHead = "\r\n\r\n";
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
constexpr std::string_view kTooSlow = "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";

struct Connection {
  int socket = -1;
  Clock::time_point deadline;
  std::string received;
  bool continued = false;  // told to go on with its body
};

void Close(int socket) {
  shutdown(socket, SHUT_RDWR);
  close(socket);
}

void SetBlocking(int socket, bool blocking) {
  const int flags = fcntl(socket, F_GETFL);
  fcntl(socket, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

// The result is dropped and the call never blocks, so a client that does not read cannot hold up
// the others; a closed peer raises no SIGPIPE.
void SendNow(int socket, std::string_view text) { send(socket, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The line of a header in a head, from its name to its line break; `name` is in lower case.
struct HeaderLine {
  size_t start = 0, end = 0;
  // Points into the head that was searched, so it is valid only until that buffer changes.
  std::string_view value;
};

std::optional<HeaderLine> FindHeader(std::string_view head, std::string_view name) {
  // Starts at the first line break, which passes over the request line.
  for (size_t start = head.find("\r\n"); start != head.npos && start + 2 < head.size();) {
    start += 2;
    const size_t end = std::min(head.find("\r\n", start), head.size());
    const std::string_view line = head.substr(start, end - start);
    // The colon must follow the name at once, so "expect" does not match "Expectation: x".
    if (line.size() > name.size() && line[name.size()] == ':' &&
        std::equal(name.begin(), name.end(), line.begin(), [](char a, char b) { return a == Lower(b); })) {
      // In "GET / HTTP/1.1\r\nHost: a\r\n\r\n", "host" gives start 16, end 25 and value "a";
      // erasing from start to end takes out the line with its break.
      return HeaderLine{start, end + 2, Trimmed(line.substr(name.size() + 1))};
    }
    start = end;
  }
  return std::nullopt;
}

// The announced body length when it is a plain number, else nothing.
std::optional<size_t> LengthOf(std::string_view text) {
  // Twelve digits at most keep the sum below from overflowing a 64-bit size.
  if (text.empty() || text.size() > 12) return std::nullopt;
  size_t length = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    length = length * 10 + size_t(c - '0');
  }
  return length;
}

}  // namespace

struct RequestGatherer::State {
  Limits limits;
  Handler handler;
  int wake = -1;
  std::mutex lock;
  // This and `stopping` are shared between threads and guarded by `lock`; `waiting` belongs to the
  // gathering thread alone.
  std::vector<int> arrived;
  bool stopping = false;
  std::deque<Connection> waiting;
  std::thread thread;

  void Wake() const {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wake, &one, sizeof one);
  }

  void Run() {
    std::vector<pollfd> polled;
    for (;;) {
      {
        const std::scoped_lock hold(lock);
        if (stopping) break;
        for (const int socket : arrived) {
          SetBlocking(socket, false);
          // The deadline is set once, and later bytes do not extend it.
          waiting.push_back({.socket = socket, .deadline = Clock::now() + limits.time});
        }
        arrived.clear();
      }
      // New sockets join at the back and the order is kept, so the front is the oldest.
      for (; waiting.size() > limits.connections; waiting.pop_front()) Close(waiting.front().socket);

      polled.assign(1, {wake, POLLIN, 0});
      Clock::time_point soonest = Clock::time_point::max();
      for (const Connection& connection : waiting) {
        polled.push_back({connection.socket, POLLIN, 0});
        soonest = std::min(soonest, connection.deadline);
      }
      // With nobody waiting, poll sleeps until the event is signalled.
      int timeout = -1;
      if (!waiting.empty()) {
        // Rounded up, so that 0.4 ms left waits 1 ms instead of spinning on zero waits; a deadline
        // already past gives 0.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(soonest - Clock::now()).count();
        timeout = int(std::clamp<int64_t>(left, 0, 60'000));
      }
      if (poll(polled.data(), polled.size(), timeout) < 0) continue;
      if (polled[0].revents != 0) {
        uint64_t count = 0;
        // Resets the event's counter, without which poll would return at once from then on.
        // Several wakes may merge into one, as the next pass takes all of `arrived`.
        [[maybe_unused]] const ssize_t read = ::read(wake, &count, sizeof count);
      }

      const Clock::time_point now = Clock::now();
      std::deque<Connection> still;
      for (size_t i = 0; i < waiting.size(); ++i) {
        Connection& connection = waiting[i];
        // Entry 0 is the event, hence the shift by one. Reading comes before the deadline check,
        // so a request whose last bytes are already here is handed on even when its time has just
        // run out.
        if (polled[i + 1].revents != 0 && Read(connection)) continue;
        if (now >= connection.deadline) {
          SendNow(connection.socket, kTooSlow);
          Close(connection.socket);
          continue;
        }
        still.push_back(std::move(connection));
      }
      waiting.swap(still);
    }
    for (const Connection& connection : waiting) Close(connection.socket);
    waiting.clear();
  }

  // Takes what has come; true when the connection is no longer waiting.
  bool Read(Connection& connection) {
    char buffer[4096];
    for (;;) {
      const ssize_t count = recv(connection.socket, buffer, sizeof buffer, MSG_DONTWAIT);
      if (count > 0) {
        connection.received.append(buffer, size_t(count));
        // The socket now belongs to the handler and must not be touched again.
        if (HandOnWhenIn(connection)) return true;
        continue;
      }
      if (count < 0 && errno == EINTR) continue;
      if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
      Close(connection.socket);  // the client went away before its request was in
      return true;
    }
  }

  bool HandOnWhenIn(Connection& connection) {
    std::string& received = connection.received;
    const size_t endOfHead = received.find(kEndOfHead);
    if (endOfHead == received.npos) return received.size() > limits.head && HandOn(connection);
    const std::string_view head(received.data(), endOfHead + kEndOfHead.size());
    // Those the server refuses at once: a body of unannounced length, or one that is too long.
    if (FindHeader(head, "transfer-encoding")) return HandOn(connection);
    const std::optional<HeaderLine> length = FindHeader(head, "content-length");
    // Without the header the body counts as empty, so such a request is complete at the end of its
    // head; an unreadable length leaves this empty and is handed on below.
    const std::optional<size_t> announced = length ? LengthOf(length->value) : size_t{0};
    if (!announced || *announced > limits.body) return HandOn(connection);
    // A head of 120 bytes that announces 30 is complete at 150; bytes beyond that go along too.
    if (received.size() >= head.size() + *announced) return HandOn(connection);
    // A client that waits to be told to send its body is told so here, and the reader never hears it asked.
    const std::optional<HeaderLine> expect = FindHeader(head, "expect");
    if (expect && !connection.continued && received.size() == head.size()) {
      connection.continued = true;
      SendNow(connection.socket, kContinue);
      // This invalidates the views into the buffer, so it comes last; the next read finds the
      // shortened head afresh.
      received.erase(expect->start, expect->end - expect->start);
    }
    return false;
  }

  bool HandOn(Connection& connection) {
    SetBlocking(connection.socket, true);
    // Runs without the lock held, but on the gathering thread: until it returns, no other
    // connection is read or timed.
    handler(connection.socket, std::move(connection.received));
    return true;
  }
};

RequestGatherer::RequestGatherer(Limits limits, Handler handler) : state(std::make_unique<State>()) {
  state->limits = limits;
  state->handler = std::move(handler);
  state->wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (state->wake < 0) throw std::runtime_error("Cannot make an event for the request reader");
  // Started last, since the thread uses the limits, handler and event at once.
  state->thread = std::thread([this] { state->Run(); });
}

RequestGatherer::~RequestGatherer() {
  {
    const std::scoped_lock hold(state->lock);
    state->stopping = true;
  }
  state->Wake();
  state->thread.join();
  // Sockets added after the thread's last pass; once it is joined, nothing else takes them.
  for (const int socket : state->arrived) Close(socket);
  close(state->wake);
}

void RequestGatherer::Add(int socket) {
  {
    const std::scoped_lock hold(state->lock);
    if (state->stopping) return Close(socket);
    state->arrived.push_back(socket);
  }
  state->Wake();
}

}  // namespace Tovra
