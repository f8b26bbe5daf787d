/*
 * Registers one GET handler that keeps its own copy of the path, since it runs after the
 * registering call has returned.
 */
#include "server/gift_code_route.h"

#include "server/http_routes.h"

#include <fstream>

namespace Tovra {

void AddGiftCodeRoute(HttpRoutes& http, const std::string& file) {
  http.Get("/gift_codes.json", [file](const HttpRequest& /*request*/, HttpResponse& response) {
    std::ifstream codes(file, std::ios::binary);
    // A file that cannot be opened gives 404 with an empty body.
    if (!codes) {
      response.status = 404;
      return;
    }
    // As plain bytes, like every published file.
    response.SetContent(std::string(std::istreambuf_iterator<char>(codes), {}), "application/octet-stream");
  });
}

}  // namespace Tovra
