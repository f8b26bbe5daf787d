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

 private:
  // Stops after the engine, once the engine's requests to it have ended; stopping first, it waited seconds for them.
  std::optional<Server> server;

 public:
  Engine engine;
};

}  // namespace Tovra
