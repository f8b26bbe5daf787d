#include "server/music_routes.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace Tovra {

void AddMusicRoutes(httplib::Server& http, const std::string& folder) {
  http.Get("/music/playlist.json", [folder](const httplib::Request& /*request*/, httplib::Response& response) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder) / "music", error)) {
      if (entry.is_regular_file(error) && entry.path().extension() == ".mp3") names.push_back(entry.path().filename());
    }
    std::ranges::sort(names);
    nlohmann::json playlist = nlohmann::json::array();
    for (const std::string& name : names) playlist.push_back({{"name", name}});
    response.set_content(playlist.dump(), "application/json");
  });
}

}  // namespace Tovra
