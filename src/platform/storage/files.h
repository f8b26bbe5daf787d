// Files and folders, without exceptions. Paths are plain text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovra::Files {

void SetDataFolder(std::string folder);
// Where the player's data is kept between runs.
const std::string& DataFolder();
std::string DataPath(std::string_view name);
// A path beside the running program.
std::string ProgramPath(std::string_view name);
inline std::string AssetPath(std::string_view name) { return ProgramPath("assets/").append(name); }

bool Exists(const std::string& path);
int64_t Size(const std::string& path);  // 0 when absent
std::optional<std::string> Read(const std::string& path);
// Writes under another name and renames, so that a failure keeps the old file.
[[nodiscard]] bool Write(const std::string& path, std::string_view content);
[[nodiscard]] bool Rename(const std::string& from, const std::string& to);
bool MakeFolder(const std::string& path);
// True when the disk that holds the path, or would hold it, has no room left for another byte or another file.
bool IsDiskFull(const std::string& path);
// Removes a file, or a folder with all it holds.
void Remove(const std::string& path);
// The names of a folder's files that end in `suffix`, sorted.
std::vector<std::string> List(const std::string& folder, std::string_view suffix = "");

}  // namespace Tovra::Files
