/*
 * Compares the local city data files with the sizes the server announces, downloads those that
 * differ, and then loads the next scene. StartLoadingProcess directs the run: online it checks and
 * downloads, offline it accepts files already on disk after a timed progress bar, and otherwise it
 * asks for a connection. The routines return no result, so they signal failure by setting hasError
 * through ShowDownloadError, and their callers test it before going on. A download grows in a
 * partial file beside its target and replaces the target only after its checks.
 */
#include "shell/tovra_data_loader_v2.h"

#include "platform/scene/scenes.h"
#include "platform/storage/files.h"

namespace Tovra {
namespace {

constexpr const char* kRetryLabel = "خطا! برای تلاش مجدد کلیک کنید";
constexpr const char* kPartialSuffix = ".tmp";
constexpr float kSizeCheckTimeout = 15;
constexpr int kPartialContent = 206, kRangeNotSatisfiable = 416;

}  // namespace

void TovraDataLoaderV2::OnCreate() {
  // Only the names are set here; PrepareBundlePaths fills in the rest at the start of a run.
  bundles = {{sharedBundleName}, {cityBundleName}, {city2BundleName}};
  SetActive(retryButton, false);
  Rewire(retryButton, this, &TovraDataLoaderV2::OnRetryClicked);
  SetText(retryButtonText, kRetryLabel);
  SetActive(noInternetPanel, false);
  SetProgress(0);
  SetStatus("درحال بررسی دیتا...");
  SetPercentOnly(0);
  Log::Info("Persistent Data Path: " + Files::DataFolder());
}

void TovraDataLoaderV2::OnRetryClicked() {
  // A second run at the same time would work on the same bundle entries and partial files.
  if (isWorking) return;
  SetActive(retryButton, false);
  SetActive(noInternetPanel, false);
  Start(StartLoadingProcess());
}

Routine TovraDataLoaderV2::StartLoadingProcess() {
  isWorking = true;
  hasError = false;
  PrepareBundlePaths();
  if (HasInternet()) {
    co_await CheckServerFilesAndCompare();
    if (!hasError && AnyBundleNeedsDownload()) co_await DownloadNeededBundles();
  } else if (AllBundlesExistLocally()) {
    co_await FakeLoading();
  } else {
    ShowNoInternet();
  }
  // Reached from the branches above alike; hasError is what keeps a failed check, a failed
  // download or a missing connection from opening the scene.
  if (!hasError) co_await LoadNextScene();
  isWorking = false;
}

void TovraDataLoaderV2::PrepareBundlePaths() {
  for (BundleInfo& bundle : bundles) {
    const std::string path = Files::DataPath(bundle.fileName);
    // Rebuilds the whole entry from the disk, so that a retry carries over no sizes or flags from
    // the failed run.
    bundle = {bundle.fileName,     baseUrl + bundle.fileName, path, 0, Files::Size(path),
              Files::Exists(path), !Files::Exists(path)};
  }
}

Routine TovraDataLoaderV2::CheckServerFilesAndCompare() {
  SetStatus("درحال بررسی نسخه دیتا...");
  for (BundleInfo& bundle : bundles) {
    if (!HasInternet()) co_return ShowNoInternet();
    WebRequest request = WebRequest::Head(bundle.url);
    request->timeout = kSizeCheckTimeout;
    co_await request.Finished();
    if (!request->Succeeded()) {
      Log::Error(Format("The size of {0} could not be checked: {1}", bundle.fileName, request->Error()));
      co_return ShowDownloadError("خطا در بررسی دیتا");
    }
    // The upper limit keeps the sum of three sizes in range.
    bundle.serverSize = std::clamp<int64_t>(ParseInt(request->Header("Content-Length")).value_or(0), 0, INT64_MAX / 4);
    bundle.localSize = Files::Size(bundle.localPath);
    // A local file of 900 bytes against 1000 announced is fetched again. When the server gives no
    // usable length, serverSize is 0 and an existing file is kept, since there is nothing to
    // compare it with.
    bundle.needsDownload =
        !Files::Exists(bundle.localPath) || (bundle.serverSize > 0 && bundle.serverSize != bundle.localSize);
  }
}

Routine TovraDataLoaderV2::DownloadNeededBundles() {
  SetStatus("درحال دانلود دیتا...");
  // Progress spans the files to be fetched, not one at a time. With files of 100 and 300 bytes the
  // total is 400, and 200 bytes into the second the bar stands at (100 + 200) / 400 = 75%.
  int64_t total = 0, downloadedBefore = 0;
  for (const BundleInfo& bundle : bundles) total += bundle.needsDownload ? bundle.serverSize : 0;
  for (BundleInfo& bundle : bundles) {
    if (!bundle.needsDownload) continue;
    co_await Download(&bundle, downloadedBefore, total);
    if (hasError) co_return;
    // Download has just set localSize to the length of the finished file.
    downloadedBefore += bundle.localSize;
  }
  SetProgress(1);
  SetDownloadSizeText(GetLocalTotalSize(), 0, 1);
}

Routine TovraDataLoaderV2::Download(BundleInfo* bundle, int64_t downloadedBefore, int64_t total) {
  if (bundle->serverSize > kLargestDataFile) {
    Log::Error(Format("{0} is announced with {1} bytes, more than a data file may hold", bundle->fileName,
                      bundle->serverSize));
    co_return ShowDownloadError("خطا در دانلود دیتا");
  }
  const std::string tempPath = bundle->localPath + kPartialSuffix;
  // What an earlier attempt left behind is continued: with 400 bytes on disk, the Range header
  // asks for the bytes from offset 400 on.
  const int64_t tempSize = Files::Size(tempPath);
  WebRequest request = WebRequest::Download(bundle->url);
  request->downloadPath = tempPath;
  request->mostFileBytes = bundle->serverSize > 0 ? bundle->serverSize : kLargestDataFile;
  if (tempSize > 0) request->requestHeaders["Range"] = Format("bytes={0}-", tempSize);
  request.Send();
  while (!request->IsDone()) {
    // The partial file is not removed here, so the next attempt can resume from it.
    if (!HasInternet()) co_return ShowNoInternet();
    // Status 206 means the server continues the partial file, while another reply such as 200
    // starts from the beginning, so the old bytes must not be counted. With 400 bytes kept and 100
    // received, that is 500 or 100. Status 0, before the reply, is treated as resuming so that the
    // bar does not drop at the start.
    const bool resumes = request->Status() == 0 || request->Status() == kPartialContent;
    const int64_t downloaded = downloadedBefore + (resumes ? tempSize : 0) + request->ReceivedBytes();
    // The total is 0 when the server announced no lengths; the request's own progress then stands
    // in and a division by zero is avoided.
    const float progress = total > 0 ? float(downloaded) / float(total) : request->Progress();
    SetProgress(progress);
    SetDownloadSizeText(downloaded, total - downloaded, progress);
    co_await NextFrame();
  }
  // Status 416 says that the requested offset is not inside the server's file, so the partial file
  // is dropped and the download begun anew. The repeat happens only if the removal worked: it then
  // finds no partial file, sends no Range header and cannot enter this branch again.
  if (request->Status() == kRangeNotSatisfiable && tempSize > 0) {
    Files::Remove(tempPath);
    if (!Files::Exists(tempPath)) {
      co_await Download(bundle, downloadedBefore, total);
      co_return;
    }
  }
  if (!request->Succeeded()) {
    Log::Error(Format("The download of {0} failed: {1}", bundle->fileName, request->Error()));
    // What a reply longer than the file brought is no piece of it.
    const int64_t kept = request->Status() == kPartialContent ? tempSize : 0;
    // With 400 bytes kept, 700 received and a limit of 1000, the sum of 1100 is too long and the
    // partial file goes. A shorter one stays for the next attempt to resume.
    if (kept + request->ReceivedBytes() > request->mostFileBytes) Files::Remove(tempPath);
    co_return ShowDownloadError("خطا در دانلود دیتا");
  }
  // Of another length than announced, it is an error page or a cut reply, and the next attempt starts afresh.
  if (const int64_t length = Files::Size(tempPath); bundle->serverSize > 0 && length != bundle->serverSize) {
    Log::Error(Format("{0} arrived with {1} bytes instead of the {2} announced", bundle->fileName, length,
                      bundle->serverSize));
    Files::Remove(tempPath);
    co_return ShowDownloadError("خطا در دانلود دیتا");
  }
  // A file of the right length can still be the wrong one, such as a page in its place or a partial copy of another.
  if (fileReader) {
    // This reason stands in the log when the file cannot even be read and fileReader is not
    // called.
    std::string problem = "it cannot be opened";
    const std::optional<std::string> bytes = Files::Read(tempPath);
    if (!bytes || !fileReader(bundle->fileName, *bytes, &problem)) {
      Log::Error(Format("{0} arrived but cannot be read ({1})", bundle->fileName, problem));
      Files::Remove(tempPath);
      co_return ShowDownloadError("خطا در دانلود دیتا");
    }
  }
  // Done last, so that a partial or rejected file does not take the final name. The offline start
  // relies on this, as it tests only that the files exist.
  if (!Files::Rename(tempPath, bundle->localPath)) {
    Log::Error(Format("{0} could not be put in place at {1}", bundle->fileName, bundle->localPath));
    co_return ShowDownloadError("خطا در دانلود دیتا");
  }
  bundle->localSize = Files::Size(bundle->localPath);
  bundle->needsDownload = false;
}

Routine TovraDataLoaderV2::FakeLoading() {
  SetStatus("درحال لود دیتا");
  // A duration of zero or less skips the loop, and with it the divisions by that duration.
  for (float timer = 0; timer < fakeLoadingDuration;) {
    timer += Time::Delta();
    SetProgress(timer / fakeLoadingDuration);
    // The last step usually overshoots the duration, and SetPercentOnly does not clamp, so without
    // this the text could pass 100%.
    SetPercentOnly(Clamp01(timer / fakeLoadingDuration));
    co_await NextFrame();
  }
  SetStatus("تکمیل شد");
}

Routine TovraDataLoaderV2::LoadNextScene() {
  SetStatus("درحال ورود به بازی...");
  SetProgress(1);
  SetPercentOnly(1);
  co_await Seconds(delayBeforeLoadNextScene);
  // Scenes::Load may give null, in which case the wait below ends at once.
  const std::shared_ptr<SceneLoad> load = Scenes::Load(nextSceneName);
  while (load && !load->isDone) co_await NextFrame();
}

void TovraDataLoaderV2::DeleteDownloadedDataForTest() {
  for (const BundleInfo& bundle : bundles) {
    // The path is built from the name because localPath is empty until a run has prepared it.
    Files::Remove(Files::DataPath(bundle.fileName));
    // A partial file left here would be resumed by the next download.
    Files::Remove(Files::DataPath(bundle.fileName) + kPartialSuffix);
  }
  Log::Info("Downloaded data deleted for test.");
}

int64_t TovraDataLoaderV2::GetLocalTotalSize() const {
  int64_t total = 0;
  for (const BundleInfo& bundle : bundles) total += Files::Size(bundle.localPath);
  return total;
}

std::string TovraDataLoaderV2::FormatBytes(int64_t bytes) {
  // Units change at steps of 1024: 1023 gives "1023 B" and 1536 gives "1.5 KB".
  if (bytes < 1024) return Format("{0} B", bytes);
  const float kilobytes = float(bytes) / 1024, megabytes = kilobytes / 1024;
  if (kilobytes < 1024) return Format("{0:0.0} KB", kilobytes);
  return megabytes < 1024 ? Format("{0:0.0} MB", megabytes) : Format("{0:0.00} GB", megabytes / 1024);
}

void TovraDataLoaderV2::SetPercentOnly(float progress) {
  SetText(percentAndSizeText, Format("{0}%", RoundToInt(progress * 100)));
}

void TovraDataLoaderV2::SetDownloadSizeText(int64_t downloaded, int64_t remaining, float progress) {
  SetText(percentAndSizeText, Format("{0}%\nدانلود شده: {1}\nباقی\u200cمانده: {2}", RoundToInt(progress * 100),
                                     FormatBytes(downloaded), FormatBytes(remaining)));
}

void TovraDataLoaderV2::ShowNoInternet() {
  SetActive(noInternetPanel, true);
  // Goes through ShowDownloadError so that hasError is set and the retry button appears along with
  // the panel.
  ShowDownloadError("اینترنت خود را فعال کنید");
}

void TovraDataLoaderV2::ShowDownloadError(std::string message) {
  // The only signal to the waiting routines that the run has failed; StartLoadingProcess clears it
  // at the next start.
  hasError = true;
  SetStatus(std::move(message));
  SetActive(retryButton, true);
  SetText(retryButtonText, kRetryLabel);
}

}  // namespace Tovra
