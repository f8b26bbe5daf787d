// The whole game put together: the engine, the scenes and, unless another is named, a server of its own.
#pragma once

#include <optional>

#include "platform/engine.h"
#include "server/server.h"

namespace Tovra {

struct GameOptions {
  EngineOptions engine;
  std::string serverAddress;
  std::string firstScene = "Garage";  // what start-up opens
};

class Game {
 public:
  // Throws, with a message for the player, when it cannot start.
  explicit Game(const GameOptions& options);

  // Declared first so that it stops last: the engine's requests to it end before it waits for its connections.
 private:
  std::optional<Server> server;

 public:
  Engine engine;
};

}  // namespace Tovra
