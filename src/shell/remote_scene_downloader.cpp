/*
 * Asks how large the remote scene's content is, downloads it while showing progress, and opens the
 * scene on a separate request. CheckAndDownload and OpenCity run as routines and read their
 * results from a shared ContentOperation. Both report failure through ShowFailure, which remembers
 * the step to repeat, and OnRetryClicked then runs that step. A flag in Prefs records a finished
 * download.
 */
#include "shell/remote_scene_downloader.h"

#include "platform/net/remote_content.h"
#include "platform/storage/prefs.h"

namespace Tovra {

namespace {

constexpr const char* kFailed = "خطا در دانلود دیتا";

}  // namespace

Routine RemoteSceneDownloader::CheckAndDownload() {
  SetActive(retryButton, false);
  auto size = std::make_shared<ContentOperation>();
  co_await RemoteContent::GetDownloadSize(sceneAddress, size);
  // A size below 1 means that there is nothing left to fetch. The stored flag also ends the check
  // when the size query failed, so a player who has the district sees no error while offline.
  if ((size->succeeded && size->bytes < 1) || Prefs::GetInt(downloadedPrefKey) == 1) {
    co_return SetActive(downloadPanel, false);
  }
  // Without its list of files the district cannot come, and the player is told so rather than seeing nothing.
  if (!size->succeeded) {
    Log::Error("The size of " + sceneAddress + " could not be asked: " + size->error);
    co_return ShowFailure(&RemoteSceneDownloader::DownloadBtn);
  }
  SetActive(downloadPanel, true);
  SetValue(progressSlider, 0);
  const float mebibytes = float(size->bytes) / float(1 << 20);
  SetText(sizeText, Format("دیتای لازم برای دانلود حجم {0:0.0} مگابایت", mebibytes));

  auto download = std::make_shared<ContentOperation>();
  // Started rather than awaited, so that this routine stays free to redraw the progress once a
  // frame. Both hold the shared operation, through which progress and outcome come back.
  Start(RemoteContent::DownloadDependencies(sceneAddress, download));
  while (!download->isDone) {
    SetValue(progressSlider, download->progress);
    SetText(progressPercentText, Format("{0:0}%", download->progress * 100));
    co_await NextFrame();
  }
  if (download->succeeded) {
    SetValue(progressSlider, 1);
    SetText(progressPercentText, "100%");
    // Written only after success, so a failed download is offered again.
    Prefs::SetInt(downloadedPrefKey, 1);
    Prefs::Save();
    SetActive(downloadPanel, false);
  } else {
    Log::Error("Download failed");
    Log::Warning(sceneAddress + ": " + download->error);
    ShowFailure(&RemoteSceneDownloader::DownloadBtn);
  }
}

Routine RemoteSceneDownloader::OpenCity() {
  SetActive(retryButton, false);
  auto opening = std::make_shared<ContentOperation>();
  co_await RemoteContent::LoadScene(sceneAddress, opening);
  if (!opening->succeeded) ShowFailure(&RemoteSceneDownloader::LoadCity);
}

void RemoteSceneDownloader::ShowFailure(void (RemoteSceneDownloader::*retry)()) {
  // Download and opening share one button, so the step that failed is kept as a member pointer. It
  // starts out as DownloadBtn and is therefore callable even before a failure.
  retryAction = retry;
  SetActive(downloadPanel, true);
  SetText(sizeText, kFailed);
  SetActive(retryButton, true);
}

void RemoteSceneDownloader::OnRetryClicked() {
  SetActive(retryButton, false);
  (this->*retryAction)();
}

void RemoteSceneDownloader::ForgetDownload() {
  Prefs::Delete(kDownloadedPrefKey);
  Prefs::Save();
}

}  // namespace Tovra
