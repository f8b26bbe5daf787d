#include "server/file_routes.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>

namespace Tovra {
namespace {

namespace fs = std::filesystem;

// Empty unless the address names a file within the folder, links followed.
fs::path Resolve(const fs::path& folder, const std::string& address) {
  std::error_code error;
  const fs::path root = fs::canonical(folder, error);
  const fs::path file = fs::canonical(root / fs::path(address).relative_path(), error);
  const bool inside = !root.empty() && file.string().starts_with(root.string() + '/');
  return inside && address.find('\0') == std::string::npos && fs::is_regular_file(file, error) ? file : fs::path();
}

bool RangesFit(const httplib::Ranges& ranges, ssize_t size) {
  if (ranges.size() != 1) return ranges.empty();
  const auto [first, last] = ranges[0];
  return first < size && last < size && (first >= 0 || last > 0);
}

}  // namespace

void AddFileRoutes(httplib::Server& http, const std::string& folder) {
  http.Get("/.{1,255}", [folder](const httplib::Request& request, httplib::Response& response) {
    const fs::path path = Resolve(folder, request.path);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      response.status = 404;
      return;
    }
    const std::string content(std::istreambuf_iterator<char>(file), {});
    if (!RangesFit(request.ranges, std::ssize(content))) {
      response.status = 416;
      return;
    }
    // Always as plain bytes: the library would compress text, and then announce the wrong size.
    response.set_content(content, "application/octet-stream");
  });
}

}  // namespace Tovra
