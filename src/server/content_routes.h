// Remote content: /content/ADDRESS/catalog.json lists the files of the folder content/ADDRESS with their sizes
// and hashes, and the files themselves are served as plain files.
#pragma once

#include <string>

namespace Tovra {

class HttpRoutes;

void AddContentRoutes(HttpRoutes& http, const std::string& folder);

}  // namespace Tovra
