// Reads the requests of many connections at once, on a thread of its own, and hands each one on only when its head
// and body are all in. A client that sends slowly, or sends half a request and waits, holds no worker: when its
// request is not in within its time, it is answered 408 and closed.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace Tovra {

class RequestGatherer {
 public:
  struct Limits {
    std::chrono::milliseconds time{5000};  // from the connection to the last byte of the body
    size_t head = 8192;                    // a longer head is handed on as it is, to be refused
    size_t body = 4096;                    // a longer announced body is handed on with the head alone
    size_t connections = 256;              // waiting at once; past it the oldest is closed
  };
  // Called on the gatherer's thread with a blocking socket, which it then owns, and what was read from it.
  using Handler = std::function<void(int socket, std::string request)>;

  RequestGatherer(Limits limits, Handler handler);
  // Closes the connections still waiting.
  ~RequestGatherer();

  // Takes the socket of a new connection.
  void Add(int socket);

 private:
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace Tovra
