/*
 * Answers the playlist address with a JSON array of objects, built from the folder's contents at
 * each request.
 */
#include "server/music_routes.h"

#include <nlohmann/json.hpp>
#include "server/http_routes.h"

#include <filesystem>

namespace Tovra {

void AddMusicRoutes(HttpRoutes& http, const std::string& folder) {
  http.Get("/music/playlist.json", [folder](const HttpRequest& /*request*/, HttpResponse& response) {
    std::vector<std::string> names;
    std::error_code error;
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception, and the reply is [].
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder) / "music", error)) {
      if (entry.is_regular_file(error) && entry.path().extension() == ".mp3") names.push_back(entry.path().filename());
    }
    // Directory iteration has no specified order.
    std::ranges::sort(names);
    nlohmann::json playlist = nlohmann::json::array();
    for (const std::string& name : names) playlist.push_back({{"name", name}});
    response.SetContent(playlist.dump(), "application/json");
  });
}

}  // namespace Tovra
