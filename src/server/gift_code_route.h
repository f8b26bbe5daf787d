// Publishes the gift-code list, read from its data file at every request so that an edit needs no restart.
#pragma once

#include <string>

namespace Tovra {

class HttpRoutes;

void AddGiftCodeRoute(HttpRoutes& http, const std::string& file);

}  // namespace Tovra
