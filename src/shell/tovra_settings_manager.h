// Keeps the player's settings: loads and repairs them, holds the stored record and the one being edited, applies
// them to the picture, the frame rate and the sound, and offers the panel's presets and tools. It outlives its scene.
#pragma once

#include <optional>
#include <variant>

#include "platform/audio/mixer.h"
#include "platform/render/post_volume.h"
#include "platform/render/quality.h"
#include "platform/scene/scene.h"
#include "shell/game_links.h"
#include "shell/tovra_settings_data.h"

namespace Tovra {

// Shared by the panel binder and the scenes through the Singleton instance. Edits go to `pending`
// and reach the engine through `current`.
class TovraSettingsManager : public Singleton<TovraSettingsManager> {
 public:
  // Part of every stored key; changing it would make all saved settings and the user id unreadable
  // under their new names.
  static constexpr const char* PrefPrefix = "TOVRA_SETTINGS_";
  static std::string Key(std::string_view name) { return PrefPrefix + std::string(name); }

  // May be empty; Show then does nothing.
  Ref<Object> settingsPanel;
  bool keepAcrossScenes = true;
  // When true, each edit is committed, stored and applied at once; when false it waits for a save.
  bool applyOnChange = false;
  // Empty until the first load. Read it after EnsureLoaded, or through CurrentSettings, which
  // calls that itself.
  std::optional<TovraSettingsData> current;
  // Unsaved edits, empty until EnsurePending or a load fills it.
  std::optional<TovraSettingsData> pending;

  // Where the quality tiers lead: an engine quality level (-1 looks it up by name) and a pipeline to set.
  int lowQualityLevelIndex = -1, mediumQualityLevelIndex = -1, highQualityLevelIndex = -1;
  // Each may be null, in which case the pipeline of the current engine level is used.
  std::shared_ptr<RenderPipeline> lowPipelineAsset, mediumPipelineAsset, highPipelineAsset;
  // Its profile is preferred over `volumeProfile`, and both over a search of the scene.
  Ref<PostVolume> globalVolume;
  std::shared_ptr<PostProfile> volumeProfile;
  bool forceMotionBlurOffOnMobile = true;
  // Not owned. When null, only the listener volume is set.
  Mixer* audioMixer = nullptr;
  // Name of the mixer parameter that receives the volume in decibels; empty skips the mixer.
  std::string masterVolumeParameter = "MasterVolume";
  // True while ApplyAll runs, to keep it from being entered again.
  bool isApplying = false;

  std::string telegramUrl = GameLinks::kTelegram;
  std::string whatsappUrl = GameLinks::kWhatsApp;
  std::string instagramUrl = GameLinks::kInstagram;
  std::string supportEmail = GameLinks::kSupportEmail;
  std::string cafeBazaarUrl = GameLinks::kCafeBazaar;
  std::string myketUrl = GameLinks::kMyket;

  // The record and its storage.
  TovraSettingsData CurrentSettings();
  TovraSettingsData PendingSettings();
  void EnsureLoaded();
  void EnsurePending();
  void LoadFromPrefs();
  void SaveToPrefs();
  // Repairs the record in place and accepts null. It can write to storage, because a missing user
  // id is created there.
  void Sanitize(TovraSettingsData* data);
  std::string GetOrCreateUserId();
  std::string GetUserId();
  std::string GetLastSync();
  void SyncAccount();
  void OpenSettingsPanel();
  void ClosePanelWithoutSaving();
  void SaveAndApply();
  void SaveAndClose();
  void ResetToDefaults();
  void ApplyIfNeeded();

  // Application.
  void ApplyAll();
  void ApplyFrameRate(const TovraSettingsData& data);
  void ApplyAudio(const TovraSettingsData& data);
  // Returns 0, 1 or 2, and callers use it directly as an array index.
  static int GetDeviceTier();
  static TovraGraphicsQuality ResolveGraphicsQuality(TovraGraphicsQuality quality);
  static int ResolveAutoFrameRate();

  // Editing `pending`.
  void SetGraphicsQuality(int value);
  // Accepts 0, 30, 45, 60, 90 or 120; other values become 60.
  void SetFrameRate(int value);
  // Takes a percentage or a fraction: 85 and 0.85 mean the same.
  void SetInternalResolutionPercent(float value);
  void SetShadowLevel(int value);
  void SetEffectsQuality(int value);
  void SetAntiAliasing(int value);
  void SetPerformanceMode(int value);
  void AutoTuneForThisDevice();
  void SetMasterVolume(float value);
  void SetMute(bool value);
  void ToggleMute();
  void SetOptimizedMode(bool value);

  // Tools and links.
  void OptimizeNow();
  void ClearCacheAndMemory();
  void CopyUserIdToClipboard();
  void RestoreAccount();
  void LoginOrLogout();
  static void OpenUrlSafe(const std::string& url);
  void OpenTelegram() { OpenUrlSafe(telegramUrl); }
  void OpenWhatsApp() { OpenUrlSafe(whatsappUrl); }
  void OpenInstagram() { OpenUrlSafe(instagramUrl); }
  void OpenCafeBazaar() { OpenUrlSafe(cafeBazaarUrl); }
  void OpenMyket() { OpenUrlSafe(myketUrl); }
  // Opens the same address as OpenCafeBazaar, so changing `cafeBazaarUrl` changes both.
  void RateGame() { OpenUrlSafe(cafeBazaarUrl); }
  void OpenEmail();

  Routine OptimizeRoutine();
  Routine CacheRoutine();

  void OnCreate() override;
  void OnDestroy() override;
  void OnFocus(bool focused) override;
  void OnPause(bool paused) override;

 private:
  using PropertyValue = std::variant<int, float, bool>;

  // Started by the scene-loaded listener that OnCreate adds.
  Routine ApplyAfterSceneLoad();
  // Makes the pending settings the current ones, stores and applies them.
  void CommitPending();
  void ApplyQualityLevel(const TovraSettingsData& data);
  void ApplyGraphics(const TovraSettingsData& data);
  static void ApplyEngineQualitySettings(TovraGraphicsQuality quality);
  static void ApplyShadowSettings(RenderPipeline* asset, TovraShadowLevel level);
  void ApplyPostProcessing(const TovraSettingsData& data);
  static void ApplyEffectReceivers(TovraEffectQuality quality);
  static int ResolveQualityLevelIndex(int index, std::string_view name);
  static int ResolveIndex(int index, std::string_view name);
  // May return null, so callers must check the result.
  RenderPipeline* GetActiveOrAssignedPipelineAsset(TovraGraphicsQuality quality) const;
  PostProfile* GetVolumeProfile() const;
  static void TrySetProperty(RenderPipeline* target, std::string_view name, PropertyValue value);

  // Leaves `graphicsQuality` alone, so a choice of Auto stays Auto in the record.
  static void ApplyQualityPreset(TovraSettingsData& data, TovraGraphicsQuality quality);
  // Sets `graphicsQuality` too but not `performanceMode`, which the caller sets.
  static void ApplyPerformancePreset(TovraSettingsData& data, TovraPerformanceMode mode);
  // Needs `pending` to be filled already.
  void AfterAudioEdit();
  void Show(bool shown);

  // Set once this object holds the instance, so that OnDestroy knows there is a scene listener to
  // remove.
  bool registered = false;
};

}  // namespace Tovra
