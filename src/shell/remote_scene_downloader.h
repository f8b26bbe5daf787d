// Fetches the city district that arrives as remote content, showing its size and progress, and opens it.
#pragma once

#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

namespace Tovra {

class RemoteSceneDownloader : public Component {
 public:
  Ref<Object> downloadPanel;
  Ref<Label> sizeText;
  Ref<Slider> progressSlider;
  Ref<Label> progressPercentText;
  // Shown, with the panel, when the district cannot be fetched or opened; it tries that again (optional).
  Ref<Button> retryButton;
  std::string sceneAddress = "CityScene";
  static constexpr const char* kDownloadedPrefKey = "CitySceneDownloaded";
  std::string downloadedPrefKey = kDownloadedPrefKey;

  void DownloadBtn() { Start(CheckAndDownload()); }
  void LoadCity() { Start(OpenCity()); }
  void OnRetryClicked();
  // Once the content cache is cleared, what was fetched is gone, and the scene is offered for download again.
  static void ForgetDownload();

 private:
  Routine CheckAndDownload();
  Routine OpenCity();
  void ShowFailure(void (RemoteSceneDownloader::*retry)());

  void (RemoteSceneDownloader::*retryAction)() = &RemoteSceneDownloader::DownloadBtn;
};

}  // namespace Tovra
