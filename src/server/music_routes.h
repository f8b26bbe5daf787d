// The music that the game's players fetch: /music/playlist.json lists the MP3 files of the music folder.
#pragma once

#include <string>

namespace Tovra {

class HttpRoutes;

// `folder` holds music/ with the tracks; the tracks themselves are served as plain files.
void AddMusicRoutes(HttpRoutes& http, const std::string& folder);

}  // namespace Tovra
