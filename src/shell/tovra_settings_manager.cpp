/*
 * Runs the life of the player's settings around two records: `current`, which is stored and
 * applied, and `pending`, which the panel edits. Creation loads both from Prefs and applies
 * `current`, and each later scene load applies it again. Setters change `pending`; CommitPending
 * copies it to `current`, repairs, stores and applies it, while closing without saving copies
 * `current` back over it. Both records are optionals filled on first use, so methods call
 * EnsureLoaded or EnsurePending before dereferencing them. Sanitize guards loading, saving and
 * applying, so out-of-range values are replaced on every one of those paths.
 */
#include "shell/tovra_settings_manager.h"

#include <span>

#include "platform/core/calendar.h"
#include "platform/core/random.h"
#include "platform/scene/scenes.h"
#include "platform/storage/prefs.h"

namespace Tovra {
namespace {

// Zero is allowed because it means that the device tier chooses the rate.
constexpr int kFrameRates[] = {0, 30, 45, 60, 90, 120};
constexpr int kSampleCounts[] = {0, 2, 4};

bool IsOneOf(int value, std::span<const int> allowed) { return std::ranges::find(allowed, value) != allowed.end(); }

}  // namespace

// If ClaimInstance refuses, nothing is loaded or subscribed and `registered` stays false, so
// OnDestroy leaves the scene event alone.
void TovraSettingsManager::OnCreate() {
  if (!ClaimInstance()) return;
  registered = true;
  // Keeps the root of the object's hierarchy, not just this object.
  if (keepAcrossScenes) KeepAcrossScenes(object->Root());
  LoadFromPrefs();
  ApplyAll();
  // Post-processing volumes and effect receivers are searched for in the scene, so settings
  // applied before a load have not reached the new scene's objects.
  Scenes::OnSceneLoaded.Add(this, [this](const std::string&) { Start(ApplyAfterSceneLoad()); });
}

void TovraSettingsManager::OnDestroy() {
  if (registered) Scenes::OnSceneLoaded.Remove(this);
}

// Waits for the next frame and then its end before applying, which gives the loaded scene's
// objects time to start up.
Routine TovraSettingsManager::ApplyAfterSceneLoad() {
  co_await NextFrame();
  co_await EndOfFrame();
  ApplyAll();
}

// Restores only the frame rate when the game regains focus. Without a loaded record it does
// nothing, rather than trigger a load from here.
void TovraSettingsManager::OnFocus(bool focused) {
  if (focused && current) ApplyFrameRate(*current);
}

void TovraSettingsManager::OnPause(bool paused) {
  if (!paused && current) ApplyFrameRate(*current);
}

// Returns a copy; changing it does not change the stored record.
TovraSettingsData TovraSettingsManager::CurrentSettings() {
  EnsureLoaded();
  return current->Clone();
}

TovraSettingsData TovraSettingsManager::PendingSettings() {
  EnsurePending();
  return pending->Clone();
}

void TovraSettingsManager::EnsureLoaded() {
  if (!current) LoadFromPrefs();
}

// `pending` starts as a copy of `current`, so `current` must be loaded first.
void TovraSettingsManager::EnsurePending() {
  EnsureLoaded();
  if (!pending) pending = current->Clone();
}

// Reads each key with the default record as fallback, so a first run or a newly added key gets the
// default. It replaces both records, which drops unsaved edits.
void TovraSettingsManager::LoadFromPrefs() {
  TovraSettingsData data = TovraSettingsData::Default();
  // The stored integer may match no enumerator; the cast keeps it as it is, and Sanitize below
  // replaces it.
  data.graphicsQuality = TovraGraphicsQuality(Prefs::GetInt(Key("graphicsQuality"), int(data.graphicsQuality)));
  data.frameRate = Prefs::GetInt(Key("frameRate"), data.frameRate);
  data.internalResolution = Prefs::GetFloat(Key("internalResolution"), data.internalResolution);
  data.shadowLevel = TovraShadowLevel(Prefs::GetInt(Key("shadowLevel"), int(data.shadowLevel)));
  data.effectQuality = TovraEffectQuality(Prefs::GetInt(Key("effectQuality"), int(data.effectQuality)));
  data.antiAliasing = Prefs::GetInt(Key("antiAliasing"), data.antiAliasing);
  data.performanceMode = TovraPerformanceMode(Prefs::GetInt(Key("performanceMode"), int(data.performanceMode)));
  data.masterVolume = Prefs::GetFloat(Key("masterVolume"), data.masterVolume);
  // Flags are stored as 0 or 1, and any other number reads as false.
  data.mute = Prefs::GetInt(Key("mute"), 0) == 1;
  data.optimizedMode = Prefs::GetInt(Key("optimizedMode"), 1) == 1;
  data.userId = GetOrCreateUserId();
  data.lastSync = Prefs::GetString(Key("lastSync"));
  Sanitize(&data);
  current = data.Clone();
  pending = data.Clone();
}

// Unknown enum values and unlisted numbers go back to the default rather than to the nearest
// choice: a frame rate of 75 becomes 60 and 8 samples become 4. Resolution and volume are clamped
// instead, so 0.5 resolution becomes 0.6.
void TovraSettingsManager::Sanitize(TovraSettingsData* data) {
  if (!data) return;
  if (int(data->graphicsQuality) < 0 || int(data->graphicsQuality) > 5)
    data->graphicsQuality = TovraGraphicsQuality::High;
  if (int(data->shadowLevel) < 0 || int(data->shadowLevel) > 3) data->shadowLevel = TovraShadowLevel::Medium;
  if (int(data->effectQuality) < 0 || int(data->effectQuality) > 3) data->effectQuality = TovraEffectQuality::High;
  if (int(data->performanceMode) < 0 || int(data->performanceMode) > 2) {
    data->performanceMode = TovraPerformanceMode::Balanced;
  }
  if (!IsOneOf(data->frameRate, kFrameRates)) data->frameRate = 60;
  // The store never hands back a value that is not a number, but a record edited in code might hold one.
  data->internalResolution = std::isnan(data->internalResolution) ? 0.85F : Clamp(data->internalResolution, 0.6F, 1);
  data->masterVolume = std::isnan(data->masterVolume) ? 0.75F : Clamp01(data->masterVolume);
  if (!IsOneOf(data->antiAliasing, kSampleCounts)) data->antiAliasing = 4;
  if (data->userId.empty()) data->userId = GetOrCreateUserId();
}

// The key names must match those in LoadFromPrefs; a mismatch would make that setting return to
// its default at the next load.
void TovraSettingsManager::SaveToPrefs() {
  if (!current) return;
  Sanitize(&*current);
  const TovraSettingsData& data = *current;
  Prefs::SetInt(Key("graphicsQuality"), int(data.graphicsQuality));
  Prefs::SetInt(Key("frameRate"), data.frameRate);
  Prefs::SetFloat(Key("internalResolution"), data.internalResolution);
  Prefs::SetInt(Key("shadowLevel"), int(data.shadowLevel));
  Prefs::SetInt(Key("effectQuality"), int(data.effectQuality));
  Prefs::SetInt(Key("antiAliasing"), data.antiAliasing);
  Prefs::SetInt(Key("performanceMode"), int(data.performanceMode));
  Prefs::SetFloat(Key("masterVolume"), data.masterVolume);
  Prefs::SetInt(Key("mute"), data.mute ? 1 : 0);
  Prefs::SetInt(Key("optimizedMode"), data.optimizedMode ? 1 : 0);
  Prefs::SetString(Key("userId"), data.userId);
  Prefs::SetString(Key("lastSync"), data.lastSync);
  Prefs::Save();
}

// Returns the stored id, or makes one from the prefix and eight digits. A new id is written at
// once, so it survives even if the player never saves the settings.
std::string TovraSettingsManager::GetOrCreateUserId() {
  std::string id = Prefs::GetString(Key("userId"));
  if (!id.empty()) return id;
  id = "TOVRA-" + std::to_string(Random().RangeInt(10000000, 99999999));
  Prefs::SetString(Key("userId"), id);
  Prefs::Save();
  return id;
}

std::string TovraSettingsManager::GetUserId() {
  EnsureLoaded();
  return current->userId;
}

std::string TovraSettingsManager::GetLastSync() {
  EnsureLoaded();
  return current->lastSync;
}

void TovraSettingsManager::SyncAccount() {
  EnsurePending();
  const std::string stamp = Calendar::Now().ToText("yyyy/MM/dd HH:mm");
  // Both records get the stamp, otherwise the next commit would put the old one from `pending`
  // back. Only this key is stored, so other pending edits stay unsaved.
  pending->lastSync = current->lastSync = stamp;
  Prefs::SetString(Key("lastSync"), stamp);
  Prefs::Save();
  Log::Info("[TovraSettings] Local sync time updated: " + stamp);
}

void TovraSettingsManager::Show(bool shown) {
  if (settingsPanel) settingsPanel->SetActive(shown);
}

// Each opening starts from the current record, so edits left over from an earlier visit are
// dropped.
void TovraSettingsManager::OpenSettingsPanel() {
  EnsureLoaded();
  pending = current->Clone();
  Show(true);
  ApplyAudio(*pending);
}

// Volume and mute edits are heard before saving, so throwing `pending` away is not enough:
// ApplyAll puts the current sound back.
void TovraSettingsManager::ClosePanelWithoutSaving() {
  EnsureLoaded();
  pending = current->Clone();
  ApplyAll();
  Show(false);
}

void TovraSettingsManager::SaveAndApply() {
  CommitPending();
  Log::Info("[TovraSettings] Saved and applied.");
}

void TovraSettingsManager::SaveAndClose() {
  SaveAndApply();
  Show(false);
}

// Takes effect and is stored immediately, whatever `applyOnChange` says. The user id and the last
// sync stamp are carried over, as they are not preferences.
void TovraSettingsManager::ResetToDefaults() {
  EnsureLoaded();
  const std::string id = current->userId, stamp = current->lastSync;
  pending = TovraSettingsData::Default();
  pending->userId = id.empty() ? GetOrCreateUserId() : id;
  pending->lastSync = stamp;
  current = pending->Clone();
  SaveToPrefs();
  ApplyAll();
}

// The setters end here: with `applyOnChange` off, an edit waits in `pending` until the player
// saves.
void TovraSettingsManager::ApplyIfNeeded() {
  if (applyOnChange) CommitPending();
}

void TovraSettingsManager::CommitPending() {
  EnsurePending();
  current = pending->Clone();
  Sanitize(&*current);
  SaveToPrefs();
  ApplyAll();
}

}  // namespace Tovra
