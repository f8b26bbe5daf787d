#include "app/game.h"

#include <stdexcept>

#include "content/content.h"
#include "platform/core/text.h"
#include "platform/net/web_request.h"
#include "platform/scene/scenes.h"

namespace Tovra {

Game::Game(const GameOptions& options) : engine(options.engine) {
  if (options.serverAddress.empty()) server.emplace(ServerOptions{.dataFolder = options.engine.dataFolder + "/server"});
  const std::string& address = server ? server->Address() : options.serverAddress;
  if (!IsAllowedAddress(address))
    throw std::runtime_error("The server must be https, or http on this machine: " + address);
  Network::SetServer(address);

  RegisterScenes();
  if (!Scenes::Exists(options.firstScene)) {
    throw std::runtime_error(
        Format("There is no scene '{0}'. The scenes are: {1}", options.firstScene, Join(Scenes::Names(), ", ")));
  }
  OpenFirstScene(options.firstScene);
}

}  // namespace Tovra
