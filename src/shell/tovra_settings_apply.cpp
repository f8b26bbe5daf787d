// How the settings reach the picture, the frame rate and the sound.
#include "platform/device/app.h"
#include "platform/device/device_info.h"
#include "shell/tovra_effect_quality_receiver.h"
#include "shell/tovra_settings_manager.h"

namespace Tovra {
namespace {

using Quality_ = TovraGraphicsQuality;

// EngineRowOf fills this by position, so the field order must match its initialiser lists.
struct EngineRow {
  int textureMipmapLimit;
  float lodBias;
  int maximumLodLevel;
  int particleRaycastBudget;
  AnisotropicFiltering anisotropic;
};

// Expects a level that is already resolved. High has no case of its own and takes the default row,
// where Auto would land too; ApplyGraphics therefore passes the result of ResolveGraphicsQuality,
// so that Auto on a weak device gets the Low row instead.
EngineRow EngineRowOf(Quality_ quality) {
  switch (quality) {
    case Quality_::VeryLow: return {2, 0.55F, 1, 64, AnisotropicFiltering::Off};
    case Quality_::Low: return {1, 0.7F, 1, 96, AnisotropicFiltering::Off};
    case Quality_::Medium: return {0, 0.85F, 0, 160, AnisotropicFiltering::On};
    case Quality_::VeryHigh: return {0, 1.1F, 0, 256, AnisotropicFiltering::ForcedOn};
    default: return {0, 1, 0, 256, AnisotropicFiltering::On};
  }
}

// Shadow values for one level; the distance goes to both the engine settings and the pipeline.
struct ShadowRow {
  ShadowMode mode;
  float distance;
  bool mainLight, soft;
  int resolution;
};

// Medium is the default row: soft mode at distance 35, but with the pipeline's soft shadows off.
// Only High turns those on.
ShadowRow ShadowRowOf(TovraShadowLevel level) {
  switch (level) {
    case TovraShadowLevel::Off: return {ShadowMode::None, 0, false, false, 512};
    case TovraShadowLevel::Low: return {ShadowMode::Hard, 20, true, false, 512};
    case TovraShadowLevel::High: return {ShadowMode::Soft, 45, true, true, 1024};
    default: return {ShadowMode::Soft, 35, true, false, 1024};
  }
}

struct BloomRow {
  float intensity, threshold, scatter;
};

// High is the default row. Low has zero intensity, and ApplyPostProcessing switches bloom off for
// it as well.
BloomRow BloomRowOf(TovraEffectQuality quality) {
  switch (quality) {
    case TovraEffectQuality::Low: return {0, 1.2F, 0.3F};
    case TovraEffectQuality::Medium: return {0.12F, 1, 0.35F};
    case TovraEffectQuality::VeryHigh: return {0.32F, 0.95F, 0.5F};
    default: return {0.22F, 1, 0.45F};
  }
}

// The three tiers that every quality level falls into: 0 low, 1 medium, 2 high.
int TierOf(Quality_ quality) {
  // VeryHigh reaches the default and shares tier 2 with High, so both lead to the same engine
  // quality level and assigned pipeline; they differ only in the finer values set afterwards.
  switch (quality) {
    case Quality_::VeryLow:
    case Quality_::Low: return 0;
    case Quality_::Medium: return 1;
    case Quality_::Auto: return TovraSettingsManager::GetDeviceTier();
    default: return 2;
  }
}

}  // namespace

// Scores the device from 0 to 7 points: up to 2 each for system memory, processor count and shader
// level, and 1 for graphics memory. The facts are read anew on each call and nothing is cached.
int TovraSettingsManager::GetDeviceTier() {
  const DeviceFacts facts = Device::Facts();
  int points = facts.systemMemoryMb < 3000 ? 0 : facts.systemMemoryMb < 5000 ? 1 : 2;
  points += facts.graphicsMemoryMb >= 1024 ? 1 : 0;
  points += facts.processorCount < 6 ? 0 : facts.processorCount < 8 ? 1 : 2;
  points += facts.shaderLevel < 45 ? 0 : facts.shaderLevel < 50 ? 1 : 2;
  // Up to 2 points is tier 0, 3 or 4 is tier 1, and 5 or more is tier 2. With 4000 MB of memory
  // (1), 512 MB of graphics memory (0), 6 processors (1) and shader level 45 (1) the sum is 3, so
  // tier 1.
  return points <= 2 ? 0 : points <= 4 ? 1 : 2;
}

// Replaces Auto with Low, Medium or High by device tier and returns other levels unchanged, so the
// result is never Auto. ApplyQualityPreset relies on this to index its table.
TovraGraphicsQuality TovraSettingsManager::ResolveGraphicsQuality(TovraGraphicsQuality quality) {
  if (quality != Quality_::Auto) return quality;
  constexpr Quality_ kByTier[] = {Quality_::Low, Quality_::Medium, Quality_::High};
  return kByTier[GetDeviceTier()];
}

int TovraSettingsManager::ResolveAutoFrameRate() {
  // Indexed by the tier, which is always 0, 1 or 2.
  constexpr int kByTier[] = {30, 45, 60};
  return kByTier[GetDeviceTier()];
}

// Pushes the whole current record out in one pass. Pending edits are not looked at; CommitPending
// has to copy them into `current` first.
void TovraSettingsManager::ApplyAll() {
  // A nested call made while a pass is running returns at once instead of starting a second pass.
  if (isApplying) return;
  EnsureLoaded();
  // `current` is an optional, so EnsureLoaded must have filled it before it is dereferenced here.
  // The repair is done in place, so later readers of `current` see the corrected values too.
  Sanitize(&*current);
  isApplying = true;
  // The steps below work on a copy, so they all see the same values even if `current` is replaced
  // during the pass.
  const TovraSettingsData data = current->Clone();
  // Must come before ApplyGraphics, which falls back on the pipeline of the engine's current
  // quality level when none is assigned for the tier.
  ApplyQualityLevel(data);
  ApplyFrameRate(data);
  ApplyGraphics(data);
  ApplyAudio(data);
  ApplyPostProcessing(data);
  ApplyEffectReceivers(data.effectQuality);
  if (data.optimizedMode) Quality().backgroundLoadingPriority = LoadingPriority::BelowNormal;
  isApplying = false;
}

// Tries the configured index, then the name without regard to case, then keeps the current level.
// With the default index of -1 and a level called "medium", the name "Medium" finds it.
int TovraSettingsManager::ResolveIndex(int index, std::string_view name) {
  const QualitySettings& quality = Quality();
  if (index >= 0 && index < int(quality.levels.size())) return index;
  for (size_t i = 0; i < quality.levels.size(); ++i) {
    if (ToLower(quality.levels[i].name) == ToLower(name)) return int(i);
  }
  return quality.currentLevel;
}

int TovraSettingsManager::ResolveQualityLevelIndex(int index, std::string_view name) {
  return ResolveIndex(index, name);
}

void TovraSettingsManager::ApplyQualityLevel(const TovraSettingsData& data) {
  const int tier = TierOf(data.graphicsQuality);
  const int indices[] = {lowQualityLevelIndex, mediumQualityLevelIndex, highQualityLevelIndex};
  constexpr std::string_view kNames[] = {"Low", "Medium", "High"};
  const int level = ResolveQualityLevelIndex(indices[tier], kNames[tier]);
  QualitySettings& quality = Quality();
  // An unchanged level is skipped, which also covers the case where neither index nor name
  // matched, since ResolveIndex then returns the current level.
  if (level < 0 || level >= int(quality.levels.size()) || level == quality.currentLevel) return;
  quality.currentLevel = level;
  Log::Info("[TovraSettings] Quality Level changed to: " + quality.levels[size_t(level)].name);
}

// Also called alone from OnFocus and OnPause, so it must not depend on the other steps of
// ApplyAll. A rate of 0 asks the device tier: 30, 45 or 60.
void TovraSettingsManager::ApplyFrameRate(const TovraSettingsData& data) {
  App::State().verticalSync = false;
  App::State().targetFrameRate = data.frameRate > 0 ? data.frameRate : ResolveAutoFrameRate();
}

// Prefers the pipeline assigned for the tier and otherwise takes that of the current engine level.
// The result may be null, and the raw pointer does not own the pipeline.
RenderPipeline* TovraSettingsManager::GetActiveOrAssignedPipelineAsset(TovraGraphicsQuality quality) const {
  const std::shared_ptr<RenderPipeline> assigned[] = {lowPipelineAsset, mediumPipelineAsset, highPipelineAsset};
  if (RenderPipeline* asset = assigned[TierOf(quality)].get()) return asset;
  const QualitySettings& settings = Quality();
  if (settings.currentLevel >= 0 && settings.currentLevel < int(settings.levels.size())) {
    return settings.levels[size_t(settings.currentLevel)].pipeline.get();
  }
  return nullptr;
}

void TovraSettingsManager::ApplyEngineQualitySettings(TovraGraphicsQuality quality) {
  const EngineRow row = EngineRowOf(quality);
  QualitySettings& settings = Quality();
  settings.textureMipmapLimit = row.textureMipmapLimit;
  settings.lodBias = row.lodBias;
  settings.maximumLodLevel = row.maximumLodLevel;
  settings.particleRaycastBudget = row.particleRaycastBudget;
  settings.anisotropicFiltering = row.anisotropic;
}

// Sets the engine values, then the pipeline's own. Engine values need no pipeline, so they are
// written before the null check and still take effect when none is found.
void TovraSettingsManager::ApplyGraphics(const TovraSettingsData& data) {
  RenderPipeline* asset = GetActiveOrAssignedPipelineAsset(data.graphicsQuality);
  const Quality_ quality = ResolveGraphicsQuality(data.graphicsQuality);
  ApplyEngineQualitySettings(quality);
  if (!asset) {
    return Log::Warning(
        "[TovraSettings] No render pipeline was found; assign one on the settings manager or in the quality levels.");
  }
  // Auto takes the slider, like the two outer levels.
  const Quality_ chosen = data.graphicsQuality;
  // Tests the player's choice, not the resolved level, because Auto resolved to Low would
  // otherwise lose the slider value and get 0.75.
  const float scale = chosen == Quality_::Low      ? 0.75F
                      : chosen == Quality_::Medium ? 0.85F
                      : chosen == Quality_::High   ? 0.95F
                                                   : data.internalResolution;
  // The slider may go down to 0.6 but the pipeline gets no less than 0.65, so 60 percent on the
  // slider renders at 0.65.
  asset->renderScale = Clamp(scale, 0.65F, 1);
  TrySetProperty(asset, "msaaSampleCount", data.antiAliasing);
  // Uses the resolved level, so Auto turns this on only for a tier 2 device.
  TrySetProperty(asset, "supportsHDR", quality == Quality_::High || quality == Quality_::VeryHigh);
  TrySetProperty(asset, "supportsCameraOpaqueTexture", false);
  TrySetProperty(asset, "supportsCameraDepthTexture", false);
  ApplyShadowSettings(asset, data.shadowLevel);
}

void TovraSettingsManager::ApplyShadowSettings(RenderPipeline* asset, TovraShadowLevel level) {
  if (!asset) return;
  const ShadowRow row = ShadowRowOf(level);
  Quality().shadows = row.mode;
  Quality().shadowDistance = row.distance;
  asset->shadowDistance = row.distance;
  TrySetProperty(asset, "supportsMainLightShadows", row.mainLight);
  TrySetProperty(asset, "supportsAdditionalLightShadows", false);
  TrySetProperty(asset, "supportsSoftShadows", row.soft);
  TrySetProperty(asset, "mainLightShadowmapResolution", row.resolution);
  TrySetProperty(asset, "additionalLightsShadowmapResolution", 512);
}

// Sets a pipeline value by name, for fields looked up at run time. The value is converted to the
// type the field really has, so callers need not match it: true becomes 1 in an int field, and 4
// becomes true in a bool field. An unknown name or another field type only logs a warning.
void TovraSettingsManager::TrySetProperty(RenderPipeline* target, std::string_view name, PropertyValue value) {
  if (!target || name.empty()) return;
  const NamedValue field = target->FindValue(name);
  // Double is the common form for all three variant types before the conversion back.
  const auto number = std::visit([](auto v) { return double(v); }, value);
  if (int* whole = field.As<int>()) {
    *whole = RoundToInt(number);
  } else if (float* real = field.As<float>()) {
    *real = float(number);
  } else if (bool* flag = field.As<bool>()) {
    *flag = number != 0;
  } else {
    Log::Warning("[TovraSettings] The pipeline property " + std::string(name) +
                 " could not be set | it does not exist or cannot be written");
  }
}

void TovraSettingsManager::ApplyAudio(const TovraSettingsData& data) {
  // Mute wins over the volume without changing it, so unmuting brings the old level back.
  const float volume = data.mute ? 0 : Clamp01(data.masterVolume);
  Audio::SetListenerVolume(volume);
  if (audioMixer && !masterVolumeParameter.empty()) {
    // The mixer takes decibels: 0.75 becomes about -2.5. The logarithm has no finite value at
    // zero, so volumes up to 0.0001 use -80, which is also what the formula gives at 0.0001.
    audioMixer->SetFloat(masterVolumeParameter, volume <= 0.0001F ? -80 : 20 * std::log10(volume));
  }
}

// Looks at the assigned volume first, then the assigned profile, then the first active volume in
// the scene that has a profile. Null means there is nothing to adjust.
PostProfile* TovraSettingsManager::GetVolumeProfile() const {
  if (globalVolume && globalVolume->profile) return globalVolume->profile.get();
  if (volumeProfile) return volumeProfile.get();
  for (PostVolume* volume : FindAll<PostVolume>()) {
    if (volume->IsActive() && volume->profile) return volume->profile.get();
  }
  return nullptr;
}

// Edits the found profile in place, so whatever else uses that profile object sees the change.
// Each effect is optional and skipped when absent.
void TovraSettingsManager::ApplyPostProcessing(const TovraSettingsData& data) {
  PostProfile* profile = GetVolumeProfile();
  if (!profile) return;
  const bool above = data.effectQuality > TovraEffectQuality::Low;
  if (profile->bloom) {
    const BloomRow row = BloomRowOf(data.effectQuality);
    profile->bloom->active = above;
    profile->bloom->intensity = row.intensity;
    profile->bloom->threshold = row.threshold;
    profile->bloom->scatter = row.scatter;
  }
  // This only ever switches motion blur off; with the flag cleared, the profile keeps its own
  // setting.
  if (profile->motionBlur && forceMotionBlurOffOnMobile) profile->motionBlur->active = false;
  if (profile->vignette) {
    profile->vignette->active = above;
    profile->vignette->intensity = data.effectQuality == TovraEffectQuality::VeryHigh ? 0.18F : 0.12F;
    profile->vignette->smoothness = 0.25F;
  }
}

void TovraSettingsManager::ApplyEffectReceivers(TovraEffectQuality quality) {
  for (TovraEffectQualityReceiver* receiver : FindAll<TovraEffectQualityReceiver>(Search::All)) {
    receiver->ApplyQuality(quality);
  }
}

}  // namespace Tovra
