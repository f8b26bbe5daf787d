// Answers GET and HEAD, with one byte range if asked, for the files below one folder and no others.
#pragma once

#include <string>

namespace httplib {
class Server;
}

namespace Tovra {

// Takes every address that no earlier route has taken.
void AddFileRoutes(httplib::Server& http, const std::string& folder);

}  // namespace Tovra
