/*
 * Builds the game in a fixed order: the scene's name is checked, the engine starts, then a local
 * server if no address was given, and the first scene opens once the network knows its server.
 */
#include "app/game.h"

#include <stdexcept>

#include "content/content.h"
#include "platform/core/text.h"
#include "platform/net/web_request.h"
#include "platform/scene/scenes.h"

namespace Tovra {
namespace {

// Knows the scenes before a window opens, so that a wrong name is told plainly.
const EngineOptions& Checked(const GameOptions& options) {
  RegisterScenes();
  if (!Scenes::Exists(options.firstScene)) {
    const std::string names = Join(Scenes::Names(), ", ");
    // The throw comes before the engine is built, so no Engine destructor runs; the state is ended
    // here instead, after the names are read.
    EndGameState();
    throw std::runtime_error(Format("There is no scene '{0}'. The scenes are: {1}", options.firstScene, names));
  }
  return options.engine;
}

}  // namespace

Game::Game(const GameOptions& options) : engine(Checked(options)) {
  if (options.serverAddress.empty()) server.emplace(ServerOptions{.dataFolder = options.engine.dataFolder + "/server"});
  const std::string& address = server ? server->Address() : options.serverAddress;
  if (!IsAllowedAddress(address))
    throw std::runtime_error("The server must be https, or http on this machine: " + address);
  Network::SetServer(address);

  OpenFirstScene(options.firstScene);
}

}  // namespace Tovra
