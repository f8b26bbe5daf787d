// Answers GET and HEAD, with one byte range if asked, for the files below one folder and no others.
#pragma once

#include <string>

namespace Tovra {

class HttpRoutes;

// Takes every address that no earlier route has taken.
void AddFileRoutes(HttpRoutes& http, const std::string& folder);

}  // namespace Tovra
