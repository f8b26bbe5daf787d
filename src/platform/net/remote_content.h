// Content that is not built into the game: it is fetched from the server by its address into a cache, and a
// scene of the same name is then built from the cached files.
//
// The server lists an address's files at /content/ADDRESS/catalog.json with their sizes and hashes; a cached file
// that does not match is fetched again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/scene/routine.h"

namespace Tovra {

// What a size query or a download reports. Read it from another routine while it runs.
struct ContentOperation {
  bool isDone = false;
  bool succeeded = false;
  int64_t bytes = 0;   // of a size query: what is left to fetch
  float progress = 0;  // of a download, 0..1
  std::string error;
};

namespace RemoteContent {

// The bytes of the address's files that the cache lacks, or holds damaged.
Routine GetDownloadSize(std::string address, std::shared_ptr<ContentOperation> result);
// Fetches whatever the cache lacks. Ending the routine aborts the download and keeps nothing partial.
Routine DownloadDependencies(std::string address, std::shared_ptr<ContentOperation> result);
// Fetches what is missing and then opens the scene of that name in place of the current one.
Routine LoadScene(std::string address, std::shared_ptr<ContentOperation> result);

// True when every file of the address is in the cache and whole.
bool IsCached(const std::string& address);
// The cached copy of one of an address's files; empty when it is not cached.
std::string CachedFile(const std::string& address, const std::string& file);
// False while a download is running.
bool IsCacheReady();
// True when nothing at all is cached.
bool IsCacheEmpty();
// Removes everything cached. False when a download is running or the folder cannot be removed.
bool ClearCache();

}  // namespace RemoteContent
}  // namespace Tovra
