// The panel's setters, presets and tools.
#include "platform/device/app.h"
#include "platform/device/device_info.h"
#include "platform/net/remote_content.h"
#include "shell/remote_scene_downloader.h"
#include "shell/tovra_settings_manager.h"

namespace Tovra {
namespace {

using Quality_ = TovraGraphicsQuality;

// The values both kinds of preset share. The tables fill it by position, so reordering fields
// means reordering every row.
struct Preset {
  int frameRate;
  float internalResolution;
  TovraShadowLevel shadows;
  TovraEffectQuality effects;
  int antiAliasing;
};

int ClampInt(int value, int low, int high) { return std::clamp(value, low, high); }

}  // namespace

// Overwrites frame rate, resolution, shadows, effects, antialiasing and performance mode with the
// values for the level. Earlier edits to those are lost; sound and the other settings stay.
void TovraSettingsManager::ApplyQualityPreset(TovraSettingsData& data, TovraGraphicsQuality quality) {
  struct Row {
    Preset preset;
    TovraPerformanceMode mode;
  };
  using S = TovraShadowLevel;
  using E = TovraEffectQuality;
  using P = TovraPerformanceMode;
  // Auto is number 5 and the table has rows 0 to 4, so it must be resolved before the lookup. On a
  // tier 1 device it becomes Medium and takes row 2: 60 frames, 0.85 resolution.
  const Quality_ resolved = quality == Quality_::Auto ? ResolveGraphicsQuality(Quality_::Auto) : quality;
  const Row rows[] = {{{30, 0.65F, S::Off, E::Low, 0}, P::BatterySaver},
                      {{45, 0.75F, S::Low, E::Medium, 2}, P::Balanced},
                      {{60, 0.85F, S::Medium, E::Medium, 2}, P::Balanced},
                      {{60, 0.95F, S::Medium, E::High, 4}, P::HighPerformance},
                      {{60, 1.0F, S::High, E::VeryHigh, 4}, P::HighPerformance}};
  // The rows follow the enum's numbers from VeryLow to VeryHigh, so a new or moved level needs the
  // same change in the table.
  const Row& row = rows[int(resolved)];
  data.frameRate = row.preset.frameRate;
  data.internalResolution = row.preset.internalResolution;
  data.shadowLevel = row.preset.shadows;
  data.effectQuality = row.preset.effects;
  data.antiAliasing = row.preset.antiAliasing;
  data.performanceMode = row.mode;
}

void TovraSettingsManager::ApplyPerformancePreset(TovraSettingsData& data, TovraPerformanceMode mode) {
  struct Row {
    Quality_ quality;
    Preset preset;
  };
  using S = TovraShadowLevel;
  using E = TovraEffectQuality;
  const Row rows[] = {{Quality_::Low, {30, 0.75F, S::Low, E::Low, 0}},
                      {Quality_::High, {60, 0.85F, S::Medium, E::High, 2}},
                      {Quality_::VeryHigh, {60, 1.0F, S::High, E::VeryHigh, 4}}};
  // The mode is the row number, so it must be 0 to 2; SetPerformanceMode clamps it before calling.
  const Row& row = rows[int(mode)];
  data.graphicsQuality = row.quality;
  data.frameRate = row.preset.frameRate;
  data.internalResolution = row.preset.internalResolution;
  data.shadowLevel = row.preset.shadows;
  data.effectQuality = row.preset.effects;
  data.antiAliasing = row.preset.antiAliasing;
}

// Out-of-range numbers are clamped, so 9 becomes 5, which is Auto. The preset is written after the
// level and resets the detailed settings to match it.
void TovraSettingsManager::SetGraphicsQuality(int value) {
  EnsurePending();
  pending->graphicsQuality = Quality_(ClampInt(value, 0, 5));
  ApplyQualityPreset(*pending, pending->graphicsQuality);
  ApplyIfNeeded();
}

void TovraSettingsManager::SetFrameRate(int value) {
  EnsurePending();
  // Must agree with the list that Sanitize checks; a rate allowed only here would turn into 60
  // when the record is committed.
  constexpr int kAllowed[] = {0, 30, 45, 60, 90, 120};
  pending->frameRate = std::ranges::find(kAllowed, value) != std::end(kAllowed) ? value : 60;
  ApplyIfNeeded();
}

void TovraSettingsManager::SetInternalResolutionPercent(float value) {
  EnsurePending();
  // NaN would fail both comparisons below, so it becomes 0 and ends at the 60 percent minimum.
  if (std::isnan(value)) value = 0;
  // Values up to 1.01 count as fractions, the margin allowing for rounding just above 1. So 0.85
  // becomes 85, while 85 stays as it is.
  const float percent = value <= 1.01F ? value * 100 : value;
  // Stored as a fraction from 0.6 to 1: 40 gives 0.6, 85 gives 0.85 and 101 gives 1.
  pending->internalResolution = percent < 60 ? 0.6F : std::min(percent, 100.F) / 100;
  ApplyIfNeeded();
}

void TovraSettingsManager::SetShadowLevel(int value) {
  EnsurePending();
  pending->shadowLevel = TovraShadowLevel(ClampInt(value, 0, 3));
  ApplyIfNeeded();
}

void TovraSettingsManager::SetEffectsQuality(int value) {
  EnsurePending();
  pending->effectQuality = TovraEffectQuality(ClampInt(value, 0, 3));
  ApplyIfNeeded();
}

void TovraSettingsManager::SetAntiAliasing(int value) {
  EnsurePending();
  pending->antiAliasing = value == 0 || value == 2 || value == 4 ? value : 4;
  ApplyIfNeeded();
}

// Stores the mode, then lets its preset replace the quality level and the details. Picking a
// quality level afterwards sets the mode again from that table.
void TovraSettingsManager::SetPerformanceMode(int value) {
  EnsurePending();
  pending->performanceMode = TovraPerformanceMode(ClampInt(value, 0, 2));
  ApplyPerformancePreset(*pending, pending->performanceMode);
  ApplyIfNeeded();
}

// Stores a concrete level instead of Auto, so the choice stays fixed rather than being resolved
// anew at each apply. Tier 0 gives Low, 1 Medium and 2 High, each with its full preset.
void TovraSettingsManager::AutoTuneForThisDevice() {
  EnsurePending();
  const int tier = GetDeviceTier();
  constexpr Quality_ kByTier[] = {Quality_::Low, Quality_::Medium, Quality_::High};
  pending->graphicsQuality = kByTier[tier];
  ApplyQualityPreset(*pending, pending->graphicsQuality);
  ApplyIfNeeded();
  Log::Info("[TovraSettings] Auto tune applied. Device tier: " + std::to_string(tier));
}

// Sound edits are heard at once either way. Without `applyOnChange` only the audio step runs, on
// `pending`, so nothing is stored and closing without saving can undo it.
void TovraSettingsManager::AfterAudioEdit() {
  if (applyOnChange) {
    ApplyIfNeeded();
  } else {
    ApplyAudio(*pending);
  }
}

void TovraSettingsManager::SetMasterVolume(float value) {
  EnsurePending();
  // NaN keeps the previous volume, since clamping could not be relied on to turn it into a number.
  pending->masterVolume = std::isnan(value) ? pending->masterVolume : Clamp01(value);
  AfterAudioEdit();
}

void TovraSettingsManager::SetMute(bool value) {
  EnsurePending();
  pending->mute = value;
  AfterAudioEdit();
}

void TovraSettingsManager::ToggleMute() {
  EnsurePending();
  pending->mute = !pending->mute;
  AfterAudioEdit();
}

void TovraSettingsManager::SetOptimizedMode(bool value) {
  EnsurePending();
  pending->optimizedMode = value;
  ApplyIfNeeded();
}

// Returns as soon as the routine is started; the work may finish in a later frame.
void TovraSettingsManager::OptimizeNow() { Start(OptimizeRoutine()); }
void TovraSettingsManager::ClearCacheAndMemory() { Start(CacheRoutine()); }

// Changes no setting in either record, so there is nothing to save or undo.
Routine TovraSettingsManager::OptimizeRoutine() {
  Quality().backgroundLoadingPriority = LoadingPriority::BelowNormal;
  Device::ReleaseUnusedMemory();
  co_await NextFrame();
  Log::Info("[TovraSettings] Optimize routine completed.");
}

// Releases memory, lets a frame pass, then clears the downloaded content if its cache is ready.
Routine TovraSettingsManager::CacheRoutine() {
  Device::ReleaseUnusedMemory();
  co_await NextFrame();
  if (RemoteContent::IsCacheReady()) {
    const bool cleared = RemoteContent::ClearCache();
    // Runs only when the clear reports success, so that after a failed clear the downloader keeps
    // its record of the download.
    if (cleared) RemoteSceneDownloader::ForgetDownload();
    Log::Info(Format("[TovraSettings] Cache clear result: {0}", cleared));
  } else {
    Log::Info("[TovraSettings] Cache is not ready.");
  }
}

void TovraSettingsManager::CopyUserIdToClipboard() {
  // GetUserId loads the settings if needed, so this works before the panel has been opened.
  const std::string id = GetUserId();
  if (id.empty()) return;
  App::SetClipboard(id);
  Log::Info("[TovraSettings] User ID copied: " + id);
}

void TovraSettingsManager::RestoreAccount() {
  Log::Info("[TovraSettings] RestoreAccount called. Connect this to your backend later.");
}

void TovraSettingsManager::LoginOrLogout() {
  Log::Info("[TovraSettings] LoginOrLogout called. Connect this to your account system later.");
}

void TovraSettingsManager::OpenUrlSafe(const std::string& url) {
  // An address left empty is logged and ignored instead of being handed to the platform.
  if (url.empty()) return Log::Warning("[TovraSettings] URL is empty.");
  App::OpenLink(url);
}

void TovraSettingsManager::OpenEmail() {
  if (supportEmail.empty()) return;
  App::OpenLink("mailto:" + supportEmail + "?subject=Tovra Support");
}

}  // namespace Tovra
