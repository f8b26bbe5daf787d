// Remote content: /content/ADDRESS/catalog.json lists the files of the folder content/ADDRESS with their sizes
// and hashes, and the files themselves are served as plain files.
#pragma once

#include <string>

namespace httplib {
class Server;
}

namespace Tovra {

void AddContentRoutes(httplib::Server& http, const std::string& folder);

}  // namespace Tovra
