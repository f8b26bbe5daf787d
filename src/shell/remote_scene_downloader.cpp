#include "shell/remote_scene_downloader.h"

#include "platform/net/remote_content.h"
#include "platform/storage/prefs.h"

namespace Tovra {

Routine RemoteSceneDownloader::CheckAndDownload() {
  auto size = std::make_shared<ContentOperation>();
  co_await RemoteContent::GetDownloadSize(sceneAddress, size);
  if (!size->succeeded || size->bytes < 1 || Prefs::GetInt(downloadedPrefKey) == 1) {
    co_return SetActive(downloadPanel, false);
  }
  SetActive(downloadPanel, true);
  SetValue(progressSlider, 0);
  const float mebibytes = float(size->bytes) / float(1 << 20);
  SetText(sizeText, Format("دیتای لازم برای دانلود حجم {0:0.0} مگابایت", mebibytes));

  auto download = std::make_shared<ContentOperation>();
  Start(RemoteContent::DownloadDependencies(sceneAddress, download));
  while (!download->isDone) {
    SetValue(progressSlider, download->progress);
    SetText(progressPercentText, Format("{0:0}%", download->progress * 100));
    co_await NextFrame();
  }
  if (download->succeeded) {
    SetValue(progressSlider, 1);
    SetText(progressPercentText, "100%");
    Prefs::SetInt(downloadedPrefKey, 1);
    Prefs::Save();
    SetActive(downloadPanel, false);
  } else {
    Log::Error("Download failed");
  }
}

void RemoteSceneDownloader::ForgetDownload() {
  Prefs::Delete(kDownloadedPrefKey);
  Prefs::Save();
}

void RemoteSceneDownloader::LoadCity() {
  auto opening = std::make_shared<ContentOperation>();
  Start(RemoteContent::LoadScene(sceneAddress, opening));
}

}  // namespace Tovra
