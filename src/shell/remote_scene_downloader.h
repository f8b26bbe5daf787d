// Fetches the city district that arrives as remote content, showing its size and progress, and opens it.
#pragma once

#include "platform/ui/label.h"
#include "platform/ui/slider.h"

namespace Tovra {

class RemoteSceneDownloader : public Component {
 public:
  Ref<Object> downloadPanel;
  Ref<Label> sizeText;
  Ref<Slider> progressSlider;
  Ref<Label> progressPercentText;
  std::string sceneAddress = "CityScene";
  std::string downloadedPrefKey = "CitySceneDownloaded";

  void DownloadBtn() { Start(CheckAndDownload()); }
  void LoadCity();

 private:
  Routine CheckAndDownload();
};

}  // namespace Tovra
