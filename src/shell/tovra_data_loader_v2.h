// Start-up: brings the three city data files up to date, and then opens the garage.
#pragma once

#include "platform/net/web_request.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace Tovra {

class TovraDataLoaderV2 : public Component {
 public:
  std::string baseUrl = Network::Url("/tovra_bundles/android/");
  std::string sharedBundleName = "shared_assets_bundle";
  std::string cityBundleName = "city_bundle";
  std::string city2BundleName = "city2_bundle";
  std::string nextSceneName = "Garage";
  float delayBeforeLoadNextScene = 0.5F;
  float fakeLoadingDuration = 15;
  Ref<Slider> progressSlider;
  Ref<Label> percentAndSizeText, statusText, retryButtonText;
  Ref<Button> retryButton;
  Ref<Object> noInternetPanel;
  // Reads an arrived file as the game will: false, with the reason, when it cannot. Without it only sizes are checked.
  std::function<bool(const std::string& fileName, std::string_view bytes, std::string* problem)> fileReader;
  // No data file is larger: a city's map is tens of kilobytes, and this leaves room for cities many times the size
  // while a server's mistake cannot fill the player's disk.
  static constexpr int64_t kLargestDataFile = 32 << 20;

  void OnRetryClicked();
  void DeleteDownloadedDataForTest();
  static std::string FormatBytes(int64_t bytes);

  void OnCreate() override;
  void OnStart() override { Start(StartLoadingProcess()); }

 private:
  struct BundleInfo {
    std::string fileName;
    std::string url;
    std::string localPath;
    int64_t serverSize = 0;
    int64_t localSize = 0;
    bool existsLocally = false;
    bool needsDownload = false;
  };

  Routine StartLoadingProcess();
  Routine CheckServerFilesAndCompare();
  Routine DownloadNeededBundles();
  Routine Download(BundleInfo* bundle, int64_t downloadedBefore, int64_t total);
  Routine FakeLoading();
  Routine LoadNextScene();

  void PrepareBundlePaths();
  bool AllBundlesExistLocally() const { return std::ranges::all_of(bundles, &BundleInfo::existsLocally); }
  bool AnyBundleNeedsDownload() const { return std::ranges::any_of(bundles, &BundleInfo::needsDownload); }
  int64_t GetLocalTotalSize() const;
  static bool HasInternet() { return Network::IsReachable(); }

  void SetProgress(float progress) { SetValue(progressSlider, Clamp01(progress)); }
  void SetStatus(std::string status) { SetText(statusText, std::move(status)); }
  void SetPercentOnly(float progress);
  void SetDownloadSizeText(int64_t downloaded, int64_t remaining, float progress);
  void ShowNoInternet();
  void ShowDownloadError(std::string message);

  std::vector<BundleInfo> bundles;
  bool isWorking = false;
  bool hasError = false;
};

}  // namespace Tovra
