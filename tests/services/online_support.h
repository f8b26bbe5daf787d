// Talks to the game's own server from a test, as another player or an operator would.
#pragma once

#include "platform/net/web_request.h"
#include "support/player.h"

namespace Tovra {

// Makes frames until the reply is in; a GET when the form is empty.
inline std::string CallServer(Player& player, std::string_view path, const WebRequest::Form& form = {}) {
  auto transfer = std::make_shared<HttpTransfer>();
  transfer->url = Network::Url(path);
  if (!form.empty()) {
    transfer->method = "POST";
    transfer->requestHeaders["Content-Type"] = "application/x-www-form-urlencoded";
    for (const auto& [name, value] : form) {
      transfer->requestBody += (transfer->requestBody.empty() ? "" : "&") + Network::PercentEncode(name) + '=' +
                               Network::PercentEncode(value);
    }
  }
  player.network->Start(transfer);
  for (int i = 0; i < 500 && !transfer->IsDone(); ++i) player.Frames();
  EXPECT_TRUE(transfer->Succeeded()) << path << ": " << transfer->Error();
  return transfer->Body();
}

// Registers on the server and stores the identity, as a registration in the game would.
inline void SignUp(Player& player, const std::string& id, const std::string& name) {
  EXPECT_EQ(CallServer(player, "/register_user.php", {{"player_id", id}, {"player_name", name}, {"phone", "0912000"}}),
            "success");
  Prefs::SetString("player_id", id);
  Prefs::SetString("player_name", name);
}

inline std::string ServerCoins(Player& player, const std::string& id) {
  return CallServer(player, "/get_green_coins.php?player_id=" + id);
}

}  // namespace Tovra
