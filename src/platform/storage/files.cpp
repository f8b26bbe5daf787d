/*
 * Reads, writes and lists files under string paths and reports trouble through results such as
 * false, zero or an empty optional. Write is the one with several stages: it fills a draft, then
 * relies on Rename to put it in place and on Remove to clear up. The data folder is kept per game
 * and has to be set before DataPath is used.
 */
#include "platform/storage/files.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/core/per_game.h"

namespace Tovra::Files {
namespace {

namespace fs = std::filesystem;

struct Folders {
  std::string data;
};

}  // namespace

void SetDataFolder(std::string folder) { PerGame<Folders>().data = std::move(folder); }
const std::string& DataFolder() { return PerGame<Folders>().data; }
std::string DataPath(std::string_view name) { return (DataFolder() + '/').append(name); }

std::string ProgramPath(std::string_view name) {
  // Linux links this path to the running executable, so the result does not depend on the working
  // directory. It is read once; `name` must be relative, as an absolute one would replace the
  // folder.
  static const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
  return folder / name;
}

bool Exists(const std::string& path) {
  std::error_code error;
  // False for a folder, which makes Read refuse folders too.
  return fs::is_regular_file(path, error);
}

int64_t Size(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  // An empty file also gives 0, so this does not prove absence.
  return error ? 0 : int64_t(size);
}

std::optional<std::string> Read(const std::string& path) {
  if (!Exists(path)) return std::nullopt;
  std::string content(Size(path), '\0');
  // A file that shrank since its size was taken fails the read and gives no content. An empty file
  // gives an empty string, not nullopt.
  if (!std::ifstream(path, std::ios::binary).read(content.data(), std::ssize(content))) return std::nullopt;
  return content;
}

bool Write(const std::string& path, std::string_view content) {
  // Beside the target, so that the rename stays within one folder.
  const std::string draft = path + ".part";
  std::ofstream file(draft, std::ios::binary);
  file.write(content.data(), std::ssize(content));
  // Closing flushes the buffer, so a write error that shows only now is still caught by the test
  // below.
  file.close();
  if (file && Rename(draft, path)) return true;
  Remove(draft);
  return false;
}

bool Rename(const std::string& from, const std::string& to) {
  std::error_code error;
  fs::rename(from, to, error);
  return !error;
}

bool MakeFolder(const std::string& path) {
  std::error_code error;
  // Creates missing parents as well; a folder that already exists counts as success.
  fs::create_directories(path, error);
  return !error;
}

bool IsDiskFull(const std::string& path) {
  std::error_code error;
  // The query needs an existing path, so this climbs to the nearest one: for /a/b/c with only /a
  // present, it asks about /a. Making the path absolute lets the climb end at the root.
  fs::path existing = fs::absolute(path, error);
  while (!fs::exists(existing, error) && existing.has_relative_path()) existing = existing.parent_path();
  struct statvfs disk {};
  // A failed query counts as not full.
  if (statvfs(existing.c_str(), &disk) != 0) return false;
  // A file system that keeps no count of its files reports none of them.
  return (disk.f_blocks > 0 && disk.f_bavail == 0) || (disk.f_files > 0 && disk.f_favail == 0);
}

void Remove(const std::string& path) {
  std::error_code error;
  fs::remove_all(path, error);
}

std::vector<std::string> List(const std::string& folder, std::string_view suffix) {
  std::vector<std::string> names;
  std::error_code error;
  // A folder that cannot be opened yields no entries, hence an empty list.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename();
    if (entry.is_regular_file(error) && name.ends_with(suffix)) names.push_back(name);
  }
  // Directory order is unspecified.
  std::ranges::sort(names);
  return names;
}

}  // namespace Tovra::Files
