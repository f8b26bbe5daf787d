// The game's server: it keeps the players' records, publishes the files of one folder, and answers on threads of
// its own.
#pragma once

#include <memory>
#include <string>

namespace Tovra {

struct ServerOptions {
  std::string dataFolder;
  std::string host = "127.0.0.1";
  int port = 0;             // 0 takes any free one
  std::string filesFolder;  // "served" beside the program unless set
};

class Server {
 public:
  // Returns once it answers. Throws when it cannot listen.
  explicit Server(const ServerOptions& options);
  ~Server();

  // Such as "http://127.0.0.1:8080".
  const std::string& Address() const { return address; }

 private:
  struct Listener;
  std::unique_ptr<Listener> listener;
  std::string address;
};

}  // namespace Tovra
