/*
 * Answers a catalog request by reading the files directly inside the addressed folder and listing
 * name, size and hash as JSON. Nothing is cached, so a changed file shows in the next reply.
 * AddFileRoutes takes whatever address is left over, so this route has to be added before it.
 */
#include "server/content_routes.h"

#include <nlohmann/json.hpp>
#include "server/http_routes.h"

#include <filesystem>
#include <fstream>

namespace Tovra {
namespace {

namespace fs = std::filesystem;

// FNV-1a, 64 bits, as 16 hexadecimal digits; the game checks its copies with the same.
std::string HashOf(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (const unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ULL;
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string text(16, '0');
  // Fills from the right, lowest four bits first, so small hashes keep their leading zeros.
  for (int i = 15; i >= 0; --i, hash >>= 4) text[size_t(i)] = kHex[hash & 15];
  return text;
}

bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

void AddContentRoutes(HttpRoutes& http, const std::string& folder) {
  http.Get("/content/([^/]{1,128})/catalog.json", [folder](const HttpRequest& request, HttpResponse& response) {
    const std::string address = request.matches[1];
    const fs::path place = fs::path(folder) / "content" / address;
    std::error_code error;
    // The name is checked before the disk is touched, so ".." never reaches the lookup.
    if (!IsPlainName(address) || !fs::is_directory(place, error)) {
      response.status = 404;
      return;
    }
    std::vector<fs::path> paths;
    // A folder that cannot be opened yields an empty list instead of an exception.
    for (const auto& entry : fs::directory_iterator(place, error)) {
      if (entry.is_regular_file(error)) paths.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps the catalog the same for the same files.
    std::ranges::sort(paths);
    nlohmann::json files = nlohmann::json::array();
    for (const fs::path& path : paths) {
      std::ifstream file(path, std::ios::binary);
      const std::string content(std::istreambuf_iterator<char>(file), {});
      // The size counts the bytes just hashed, so the two agree.
      files.push_back({{"name", path.filename().string()}, {"size", content.size()}, {"hash", HashOf(content)}});
    }
    response.SetContent(nlohmann::json{{"files", files}}.dump(), "application/json");
  });
}

}  // namespace Tovra
