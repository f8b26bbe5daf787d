/*
 * Keeps server files in a disk cache, one folder per address, and counts a file as present only
 * when its size and hash match the catalogue. The size query and the download both begin with
 * FetchCatalog, which refreshes the cached catalogue or falls back to it, and then compare its
 * entries with the disk. LoadScene goes through the download only when the cache is incomplete.
 * Outcomes travel through a shared ContentOperation, and a per-game count of running downloads
 * keeps ClearCache from removing the folder under one of them.
 */
#include "platform/net/remote_content.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/per_game.h"
#include "platform/core/text.h"
#include "platform/net/web_request.h"
#include "platform/scene/scenes.h"
#include "platform/storage/files.h"

namespace Tovra {
namespace {

constexpr size_t kLargestCatalog = 64 << 10;
// No file of remote content is larger: a quarter of a city with its sounds is a few megabytes, and a catalogue
// that promises more is broken or hostile, and would fill the player's disk.
constexpr int64_t kLargestFile = 256 << 20;
constexpr float kCatalogTimeout = 15;

struct ContentFile {
  std::string name;
  int64_t size = 0;
  std::string hash;
};

struct Cache {
  int downloads = 0;  // running
  // Only ever counted up, so two downloads of the same file in one game never share a draft path.
  int draftsMade = 0;
};

std::string CacheFolder() { return Files::DataPath("content_cache"); }
// The encoding turns a slash into %2F, so "city/north" becomes the single folder "city%2Fnorth"
// instead of two nested ones.
std::string AddressFolder(const std::string& address) { return CacheFolder() + '/' + Network::PercentEncode(address); }

// FNV-1a, 64 bits, as 16 hexadecimal digits; the server computes the same.
std::string HashOf(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (const unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ULL;
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string text(16, '0');
  // Filled from the last digit back, four low bits at a time, so leading zeros stay and the text
  // has the 16 characters that ReadCatalog demands.
  for (int i = 15; i >= 0; --i, hash >>= 4) text[size_t(i)] = kHex[hash & 15];
  return text;
}

// The name is appended to a folder path, so a separator or ".." could lead out of that folder, and
// a NUL would cut the path short in system calls.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// Nothing when the text is not a catalogue; a catalogue with an unsafe name is refused whole.
std::optional<std::vector<ContentFile>> ReadCatalog(std::string_view text) {
  const std::optional<Json> json = Json::Parse(text);
  if (!json || !(*json)["files"].IsArray()) return std::nullopt;
  std::vector<ContentFile> files;
  for (const Json& entry : (*json)["files"].Items()) {
    ContentFile& file = files.emplace_back();
    file.name = entry["name"].AsString();
    // Bounded before it is made a whole number, which a larger one would not fit.
    const double size = entry["size"].AsNumber(-1);
    file.hash = entry["hash"].AsString();
    // The size test is written as a negated range so that NaN fails it too. A missing size reads
    // as -1 and is refused the same way.
    if (!IsPlainName(file.name) || !(size >= 0 && size <= double(kLargestFile)) || file.hash.size() != 16)
      return std::nullopt;
    file.size = int64_t(size);
  }
  return files;
}

// The size is compared first because it is cheap. Only a file of the right size is read whole and
// hashed, so the cost of a check grows with the content.
bool IsWhole(const std::string& address, const ContentFile& file) {
  const std::string path = AddressFolder(address) + '/' + file.name;
  if (Files::Size(path) != file.size) return false;
  const std::optional<std::string> bytes = Files::Read(path);
  return bytes && HashOf(*bytes) == file.hash;
}

std::optional<std::vector<ContentFile>> CachedCatalog(const std::string& address) {
  const std::optional<std::string> text = Files::Read(AddressFolder(address) + "/catalog.json");
  return text ? ReadCatalog(*text) : std::nullopt;
}

// The server's catalogue, kept in the cache for later starts without a connection; else the cached one.
Routine FetchCatalog(std::string address, std::shared_ptr<std::optional<std::vector<ContentFile>>> catalog) {
  WebRequest request = WebRequest::Get(Network::Url("/content/" + Network::PercentEncode(address) + "/catalog.json"));
  request->timeout = kCatalogTimeout;
  request->mostBytes = kLargestCatalog;
  co_await request.Finished();
  // A reply that is no catalogue leaves this empty, so it falls back to the cached copy just as a
  // failed request does.
  if (request->Succeeded()) *catalog = ReadCatalog(request->Body());
  if (*catalog) {
    // The raw body is stored, so a later read passes through the same checks in ReadCatalog. A
    // failed write only warns, since the parsed list is already in hand.
    if (!Files::MakeFolder(AddressFolder(address)) ||
        !Files::Write(AddressFolder(address) + "/catalog.json", request->Body())) {
      Log::Warning("The content catalogue of " + address + " could not be cached.");
    }
  } else {
    *catalog = CachedCatalog(address);
  }
}

void Finish(ContentOperation& result, bool succeeded, std::string error = "") {
  result.succeeded = succeeded;
  result.error = std::move(error);
  // Set last, so that whoever sees isDone finds the outcome and the error text already in place.
  result.isDone = true;
}

// Counts a running download for as long as it lives.
struct DownloadMark {
  DownloadMark() { ++PerGame<Cache>().downloads; }
  // A copy would be counted down at its end without ever having been counted up.
  DownloadMark(const DownloadMark&) = delete;
  ~DownloadMark() { --PerGame<Cache>().downloads; }
};

}  // namespace

Routine RemoteContent::GetDownloadSize(std::string address, std::shared_ptr<ContentOperation> result) {
  auto catalog = std::make_shared<std::optional<std::vector<ContentFile>>>();
  co_await FetchCatalog(address, catalog);
  if (!*catalog) co_return Finish(*result, false, "No catalogue for " + address);
  result->bytes = 0;
  for (const ContentFile& file : **catalog) result->bytes += IsWhole(address, file) ? 0 : file.size;
  Finish(*result, true);
}

Routine RemoteContent::DownloadDependencies(std::string address, std::shared_ptr<ContentOperation> result) {
  // Lives in the coroutine's frame, so the count drops on every co_return and also when the
  // routine is destroyed halfway.
  const DownloadMark mark;
  auto catalog = std::make_shared<std::optional<std::vector<ContentFile>>>();
  co_await FetchCatalog(address, catalog);
  if (!*catalog) co_return Finish(*result, false, "No catalogue for " + address);
  std::vector<ContentFile> needed;
  int64_t total = 0, fetched = 0;
  for (const ContentFile& file : **catalog) {
    if (IsWhole(address, file)) continue;
    needed.push_back(file);
    total += file.size;
  }
  // Drafts left by an earlier run that was cut off; two runs at once each write a draft of their own.
  if (PerGame<Cache>().downloads == 1) {
    for (const std::string& name : Files::List(AddressFolder(address))) {
      if (Contains(name, ".download")) Files::Remove(AddressFolder(address) + '/' + name);
    }
  }
  for (const ContentFile& file : needed) {
    const std::string path = AddressFolder(address) + '/' + file.name;
    // The bytes go to a name such as "map.bin.download3" and take the final name only after the
    // checks below, so an interrupted download never replaces the cached file.
    const std::string draft = path + ".download" + std::to_string(++PerGame<Cache>().draftsMade);
    WebRequest request = WebRequest::Download(
        Network::Url("/content/" + Network::PercentEncode(address) + '/' + Network::PercentEncode(file.name)));
    request->downloadPath = draft;
    // Not a byte more than the catalogue promised is written.
    request->mostFileBytes = std::max<int64_t>(file.size, 1);
    // Sent without awaiting Finished, so that the loop can update the progress on each frame.
    request.Send();
    while (!request->IsDone()) {
      // With 400 bytes in total, 100 fetched earlier and 100 received of this file, it shows 0.5.
      // The total is 0 when only empty files are missing, hence the guard against dividing by it.
      result->progress = total > 0 ? float(fetched + request->ReceivedBytes()) / float(total) : 1;
      co_await NextFrame();
    }
    const std::optional<std::string> bytes = request->Succeeded() ? Files::Read(draft) : std::nullopt;
    // The rename comes last in the chain, so it happens only once size and hash agree.
    if (!bytes || int64_t(bytes->size()) != file.size || HashOf(*bytes) != file.hash || !Files::Rename(draft, path)) {
      // Files finished before this one stay in the cache, and the next run finds them whole and
      // skips them.
      Files::Remove(draft);
      co_return Finish(*result, false,
                       request->Succeeded() ? file.name + " arrived damaged" : file.name + ": " + request->Error());
    }
    fetched += file.size;
  }
  result->progress = 1;
  Finish(*result, true);
}

Routine RemoteContent::LoadScene(std::string address, std::shared_ptr<ContentOperation> result) {
  // Judged by the cached catalogue alone: content that is whole on disk opens without a request to
  // the server.
  if (!IsCached(address)) {
    co_await DownloadDependencies(address, result);
    if (!result->succeeded) co_return Log::Error("The content " + address + " is not available: " + result->error);
  }
  if (!Scenes::Load(address)) co_return Finish(*result, false, "No scene is built from " + address);
  Finish(*result, true);
}

bool RemoteContent::IsCached(const std::string& address) {
  const std::optional<std::vector<ContentFile>> catalog = CachedCatalog(address);
  // Without a readable catalogue nothing counts as cached, while a catalogue with an empty file
  // list counts as complete.
  return catalog && std::ranges::all_of(*catalog, [&](const ContentFile& file) { return IsWhole(address, file); });
}

std::string RemoteContent::CachedFile(const std::string& address, const std::string& file) {
  const std::string path = AddressFolder(address) + '/' + file;
  // Only existence is tested here; comparing size and hash is the work of IsCached.
  return IsPlainName(file) && Files::Exists(path) ? path : "";
}

bool RemoteContent::IsCacheReady() { return PerGame<Cache>().downloads == 0; }

bool RemoteContent::IsCacheEmpty() {
  std::error_code error;
  return !std::filesystem::exists(CacheFolder(), error) || std::filesystem::is_empty(CacheFolder(), error);
}

bool RemoteContent::ClearCache() {
  if (!IsCacheReady()) return false;
  Files::Remove(CacheFolder());
  // Tests the folder itself, so a partial removal gives false and a cache that never existed gives
  // true.
  return !std::filesystem::exists(CacheFolder());
}

}  // namespace Tovra
