#include <sys/resource.h>

#include <thread>

#include "bench.h"
#include "content/content.h"
#include "platform/audio/audio_source.h"
#include "platform/device/app.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/scenes.h"
#include "platform/storage/files.h"
#include "platform/storage/prefs.h"
#include "shell/music_player.h"
#include "shell/remote_scene_downloader.h"
#include "shell/tovra_settings_manager.h"

namespace Tovra::Bench {
namespace {

void CopyBundles() {
  for (const char* name : {"shared_assets_bundle", "city_bundle", "city2_bundle"}) {
    std::filesystem::copy(Files::ProgramPath("served/tovra_bundles/android/") + name, Files::DataPath(name));
  }
}

// The median frame of a drive down the city's street, with the settings as stored.
double CityFrameMedian(MeasuredGame& measured) {
  CopyBundles();
  measured.Open("City");
  for (int i = 0; i < 60; ++i) measured.Frame();
  std::vector<double> samples;
  for (int i = 0; i < 240; ++i) samples.push_back(measured.Frame());
  return Percentile(samples, 50);
}

const Benchmark cityDefault("city_frame", [] {
  MeasuredGame measured(Display::Offscreen);
  Report("city_frame_default_median_ms", CityFrameMedian(measured));
});

// The Low preset as the settings panel stores it.
void StoreLowPreset() {
  using Manager = TovraSettingsManager;
  Prefs::SetInt(Manager::Key("graphicsQuality"), int(TovraGraphicsQuality::Low));
  Prefs::SetInt(Manager::Key("frameRate"), 45);
  Prefs::SetFloat(Manager::Key("internalResolution"), 0.75F);
  Prefs::SetInt(Manager::Key("shadowLevel"), int(TovraShadowLevel::Low));
  Prefs::SetInt(Manager::Key("effectQuality"), int(TovraEffectQuality::Medium));
  Prefs::SetInt(Manager::Key("antiAliasing"), 2);
}

const Benchmark cityLow("city_frame_low", [] {
  MeasuredGame measured(Display::Offscreen);
  StoreLowPreset();
  Report("city_frame_low_median_ms", CityFrameMedian(measured));
});

// The district that arrives as remote content: the one place with streets and buildings to draw so far.
double DistrictFrameMedian(MeasuredGame& measured) {
  CopyBundles();
  measured.Open("Garage");
  RemoteSceneDownloader* downloader = Find<RemoteSceneDownloader>();
  downloader->LoadCity();
  measured.game->engine.Run([] { return Scenes::ActiveName() == "CityScene"; });
  for (int i = 0; i < 60; ++i) measured.Frame();
  std::vector<double> samples;
  for (int i = 0; i < 240; ++i) samples.push_back(measured.Frame());
  return Percentile(samples, 50);
}

const Benchmark districtDefault("district_frame", [] {
  MeasuredGame measured(Display::Offscreen);
  Report("district_frame_default_median_ms", DistrictFrameMedian(measured));
});

const Benchmark districtLow("district_frame_low", [] {
  MeasuredGame measured(Display::Offscreen);
  StoreLowPreset();
  Report("district_frame_low_median_ms", DistrictFrameMedian(measured));
});

double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The game's own thread should sleep between capped frames; the rasteriser's threads only work while one is drawn.
const Benchmark frameCap("frame_cap", [] {
  MeasuredGame measured(Display::Offscreen);
  CopyBundles();
  Prefs::SetInt(TovraSettingsManager::Key("frameRate"), 30);
  measured.Open("Garage");
  int frames = 0;
  const double processBefore = CpuSeconds(RUSAGE_SELF), threadBefore = CpuSeconds(RUSAGE_THREAD);
  const auto began = std::chrono::steady_clock::now();
  measured.game->engine.Run([&] {
    ++frames;
    return std::chrono::steady_clock::now() - began > std::chrono::seconds(3);
  });
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  Report("frame_cap_30_achieved_fps", (frames - 1) / wall);
  Report("frame_cap_30_game_thread_cpu_percent", 100 * (CpuSeconds(RUSAGE_THREAD) - threadBefore) / wall);
  Report("frame_cap_30_process_cpu_percent", 100 * (CpuSeconds(RUSAGE_SELF) - processBefore) / wall);
});

// Frames while the garage's music player fetches and decodes its first track, against frames after.
const Benchmark trackLoad("track_load", [] {
  MeasuredGame measured(Display::Offscreen);
  CopyBundles();
  OpenFirstScene("Garage");
  double longest = 0;
  int sinceScene = 0;  // the scene's first frame builds it, and is left out
  for (int frames = 0; frames < 3000; ++frames) {
    const MusicPlayer* player = Find<MusicPlayer>();
    if (player && player->audioSource && player->audioSource->clip) break;
    const double frame = measured.Frame();
    // Less the time that the first frames give to preparing shaders.
    const double own = frame - Renderer::Current()->Statistics().preparingMs;
    if (player && ++sinceScene > 1) longest = std::max(longest, own);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::vector<double> after;
  for (int i = 0; i < 60; ++i) after.push_back(measured.Frame());
  Report("garage_frames_while_track_loads", sinceScene);
  Report("garage_frame_longest_while_track_loads_ms", longest);
  Report("garage_frame_median_after_ms", Percentile(after, 50));
});

}  // namespace
}  // namespace Tovra::Bench
