/*
 * Serves a file by resolving the request path to a real one below the folder, and answers 404 when
 * that fails.
 */
#include "server/file_routes.h"

#include "server/http_routes.h"

#include <filesystem>

namespace Tovra {
namespace {

namespace fs = std::filesystem;

// Empty unless the address names a file within the folder, links followed.
fs::path Resolve(const fs::path& folder, const std::string& address) {
  std::error_code error;
  const fs::path root = fs::canonical(folder, error);
  // Dropping the leading slash matters: joining an absolute path would replace the root.
  const fs::path file = fs::canonical(root / fs::path(address).relative_path(), error);
  // The added slash keeps a neighbour out: "/srv/game2/x" does not start with "/srv/game/".
  const bool inside = !root.empty() && file.string().starts_with(root.string() + '/');
  return inside && address.find('\0') == std::string::npos && fs::is_regular_file(file, error) ? file : fs::path();
}

}  // namespace

void AddFileRoutes(HttpRoutes& http, const std::string& folder) {
  http.Get("/.{1,255}", [folder](const HttpRequest& request, HttpResponse& response) {
    const fs::path path = Resolve(folder, request.path);
    if (path.empty()) {
      response.status = 404;
      return;
    }
    response.SetFile(path.string(), "application/octet-stream");
  });
}

}  // namespace Tovra
