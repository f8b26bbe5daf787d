/*
 * Stages a settings manager in a simulated game and compares three things: the record in force
 * (current), the record being edited (pending) and the stored preferences, together with the
 * quality, audio and frame rate state they lead to. Tests of loading write preferences first and
 * stage the manager afterwards, because it reads the store as it starts. Setters touch only the
 * pending record until SaveAndApply, apart from volume and mute, which are heard at once. The
 * later tests go through the real garage and city scenes, where one manager has to survive every
 * scene change.
 */
#include <thread>

#include "platform/device/app.h"
#include "platform/device/device_info.h"
#include "shell/graphics_driver.h"
#include "shell/tovra_effect_quality_receiver.h"
#include "shell/tovra_settings_manager.h"
#include "support/player.h"

namespace Tovra {
namespace {

using Manager = TovraSettingsManager;
using Q = TovraGraphicsQuality;

// A scene with nothing but a settings manager.
Manager& StageManager(Player& player, const std::function<void(Manager&)>& configure = {}) {
  // The callback runs while the scene is being built, so fields such as highQualityLevelIndex are
  // set before the manager first applies its settings. With the default argument the function is
  // empty, tests as false and is skipped.
  player.Stage([configure] {
    auto& manager = NewObject("Settings").Add<Manager>();
    if (configure) configure(manager);
  });
  // The reference made inside the lambda is out of reach here, so the manager is fetched through
  // Instance, which must be set by the time Stage returns.
  return *Manager::Instance;
}

// Defaults stay in memory: loading an empty store writes back the new id and leaves the frame rate
// and quality keys absent. The id is "TOVRA-" and eight digits without a leading zero, so its
// number lies between 10000000 and 99999999.
TEST(SettingsStore, AnEmptyStoreGivesTheDefaultsAndOnlyAnId) {
  Player player;
  const Manager& manager = StageManager(player);
  const TovraSettingsData& loaded = *manager.current;
  EXPECT_EQ(loaded.graphicsQuality, Q::High);
  EXPECT_EQ(loaded.frameRate, 60);
  EXPECT_FLOAT_EQ(loaded.masterVolume, 0.75F);
  EXPECT_TRUE(loaded.optimizedMode);
  EXPECT_THAT(loaded.userId, testing::MatchesRegex("TOVRA-[1-9][0-9]{7}"));
  EXPECT_EQ(Prefs::GetString(Manager::Key("userId")), loaded.userId);
  EXPECT_FALSE(Prefs::Has(Manager::Key("frameRate")));
  EXPECT_FALSE(Prefs::Has(Manager::Key("graphicsQuality")));
}

// Each row stores one raw value and states what both records must hold after loading. Finite
// numbers outside a range move to its nearer end (0.5 becomes 0.6, 1.3 becomes 1.0), while NaN,
// infinity, text in a number's place and unknown enum values give way to the default. A frame rate
// of 0 is a valid choice and must not be taken for a missing value.
TEST(SettingsStore, StoredValuesOfAnyKindAreRepairedOnLoading) {
  struct Case {
    const char* field;
    std::function<void(const std::string&)> store;
    std::function<bool(const TovraSettingsData&)> holds;
  };
  // These helpers make a writer for one type of preference, so a row can also store the wrong type
  // under a key, such as the integer 5 for userId.
  const auto integer = [](int value) { return [value](const std::string& key) { Prefs::SetInt(key, value); }; };
  const auto real = [](float value) { return [value](const std::string& key) { Prefs::SetFloat(key, value); }; };
  const auto text = [](const char* value) { return [value](const std::string& key) { Prefs::SetString(key, value); }; };
  const std::vector<Case> cases = {
      {"frameRate", integer(50), [](auto& s) { return s.frameRate == 60; }},
      {"frameRate", integer(0), [](auto& s) { return s.frameRate == 0; }},
      {"frameRate", integer(120), [](auto& s) { return s.frameRate == 120; }},
      {"frameRate", text("fast"), [](auto& s) { return s.frameRate == 60; }},
      {"antiAliasing", integer(8), [](auto& s) { return s.antiAliasing == 4; }},
      {"antiAliasing", integer(3), [](auto& s) { return s.antiAliasing == 4; }},
      {"antiAliasing", integer(0), [](auto& s) { return s.antiAliasing == 0; }},
      {"internalResolution", real(0.5F), [](auto& s) { return s.internalResolution == 0.6F; }},
      {"internalResolution", real(1.3F), [](auto& s) { return s.internalResolution == 1.0F; }},
      {"internalResolution", real(NAN), [](auto& s) { return s.internalResolution == 0.85F; }},
      {"masterVolume", real(-1), [](auto& s) { return s.masterVolume == 0; }},
      {"masterVolume", real(INFINITY), [](auto& s) { return s.masterVolume == 0.75F; }},
      {"mute", integer(2), [](auto& s) { return !s.mute; }},
      {"optimizedMode", integer(0), [](auto& s) { return !s.optimizedMode; }},
      {"graphicsQuality", integer(7), [](auto& s) { return s.graphicsQuality == Q::High; }},
      {"graphicsQuality", integer(-1), [](auto& s) { return s.graphicsQuality == Q::High; }},
      {"shadowLevel", integer(4), [](auto& s) { return s.shadowLevel == TovraShadowLevel::Medium; }},
      {"effectQuality", integer(-2), [](auto& s) { return s.effectQuality == TovraEffectQuality::High; }},
      {"performanceMode", integer(3), [](auto& s) { return s.performanceMode == TovraPerformanceMode::Balanced; }},
      {"userId", integer(5), [](auto& s) { return s.userId.starts_with("TOVRA-"); }},
  };
  for (const Case& c : cases) {
    Player player;
    // The value has to be in the store before StageManager, since the manager loads while the
    // scene is staged.
    c.store(Manager::Key(c.field));
    const Manager& manager = StageManager(player);
    EXPECT_TRUE(c.holds(*manager.current)) << c.field;
    // Pending is checked as well: if it kept the damaged value, the next save would write that
    // value back.
    EXPECT_TRUE(c.holds(*manager.pending)) << c.field;
  }
}

// A reset differs from a first load in that it writes every setting to the store, even those at
// their defaults. The id and the sync stamp belong to the account rather than to the settings and
// are carried over.
TEST(SettingsStore, ResetKeepsTheIdAndTheSyncStampAndStoresEveryKey) {
  Player player;
  Manager& manager = StageManager(player);
  // The clock is set before SyncAccount because the stamp is made from it. Month, day, hour and
  // minute are padded to two digits, so 9:05 is stored as "09:05".
  player.now = DateTime::Of(2026, 3, 10, 9, 5);
  manager.SyncAccount();
  EXPECT_EQ(Prefs::GetString(Manager::Key("lastSync")), "2026/03/10 09:05");
  const std::string id = manager.GetUserId();
  // Saves a shadow level other than the default, so that the Medium found in the store at the end
  // can only come from the reset.
  manager.SetShadowLevel(0);
  manager.SaveAndApply();
  manager.ResetToDefaults();
  EXPECT_EQ(manager.current->userId, id);
  EXPECT_EQ(manager.current->lastSync, "2026/03/10 09:05");
  for (const char* field : {"graphicsQuality", "frameRate", "internalResolution", "shadowLevel", "effectQuality",
                            "antiAliasing", "performanceMode", "masterVolume", "mute", "optimizedMode"}) {
    EXPECT_TRUE(Prefs::Has(Manager::Key(field))) << field;
  }
  EXPECT_EQ(Prefs::GetInt(Manager::Key("shadowLevel")), int(TovraShadowLevel::Medium));
}

TEST(SettingsEditing, SettersKeepTheirValuesInRange) {
  Player player;
  Manager& manager = StageManager(player);
  // The setter accepts a fraction or a percentage, and the switch lies between 1.01 and 1.02. So
  // 1.01 is a fraction cut to 1.0, while 1.02 is read as 1.02 percent, which is 0.0102, and raised
  // to the minimum of 0.6. Likewise 59 becomes 0.59 and then 0.6, and 150 becomes 1.5 and then
  // 1.0.
  const std::vector<std::pair<float, float>> resolutions = {{0.7F, 0.7F},  {70, 0.7F}, {1.01F, 1.0F},
                                                            {1.02F, 0.6F}, {59, 0.6F}, {150, 1.0F}};
  for (const auto& [given, expected] : resolutions) {
    manager.SetInternalResolutionPercent(given);
    EXPECT_FLOAT_EQ(manager.pending->internalResolution, expected) << given;
  }
  manager.SetAntiAliasing(8);
  EXPECT_EQ(manager.pending->antiAliasing, 4);
  manager.SetFrameRate(50);
  EXPECT_EQ(manager.pending->frameRate, 60);
  manager.SetFrameRate(0);
  EXPECT_EQ(manager.pending->frameRate, 0);
  // An index out of range goes to the nearest end here, 9 to Auto and -3 to VeryLow. Loading
  // treats the same mistake differently: a stored 7 falls back to High.
  manager.SetGraphicsQuality(9);
  EXPECT_EQ(manager.pending->graphicsQuality, Q::Auto);
  manager.SetGraphicsQuality(-3);
  EXPECT_EQ(manager.pending->graphicsQuality, Q::VeryLow);
  // Choosing a quality also fills in its preset, so the frame rate, shadows and performance mode
  // change without setters of their own.
  EXPECT_EQ(manager.pending->frameRate, 30);
  EXPECT_EQ(manager.pending->shadowLevel, TovraShadowLevel::Off);
  EXPECT_EQ(manager.pending->performanceMode, TovraPerformanceMode::BatterySaver);
  manager.ToggleMute();
  manager.ToggleMute();
  EXPECT_FALSE(manager.pending->mute);
  // The performance row, not the quality row of the quality it sets.
  manager.SetPerformanceMode(0);
  const TovraSettingsData& saver = *manager.pending;
  EXPECT_EQ(saver.graphicsQuality, Q::Low);
  EXPECT_EQ(saver.frameRate, 30);
  EXPECT_FLOAT_EQ(saver.internalResolution, 0.75F);
  // Shadows were Off after VeryLow, so Low shows that the performance preset overwrote the field
  // and did not merely leave it alone.
  EXPECT_EQ(saver.shadowLevel, TovraShadowLevel::Low);
  EXPECT_EQ(saver.effectQuality, TovraEffectQuality::Low);
  EXPECT_EQ(saver.antiAliasing, 0);
  // Nothing of it reached the stored record.
  EXPECT_EQ(manager.current->graphicsQuality, Q::High);
  EXPECT_FALSE(Prefs::Has(Manager::Key("graphicsQuality")));
}

TEST(SettingsEditing, VolumeIsHeardAtOnceAndClosingWithoutSavingTakesItBack) {
  Player player;
  Manager& manager = StageManager(player, [](Manager& m) { m.audioMixer = &Mixer::Get(); });
  manager.OpenSettingsPanel();
  manager.SetMasterVolume(0.2F);
  EXPECT_FLOAT_EQ(Audio::ListenerVolume(), 0.2F);
  manager.SetShadowLevel(0);
  // The shadow change is only pending, so the renderer still has soft shadows, unlike the volume
  // two steps before.
  EXPECT_EQ(Quality().shadows, ShadowMode::Soft);
  manager.ClosePanelWithoutSaving();
  // Closing without saving copies nothing to the store. It brings the listener back to the 0.75 in
  // force and drops the pending shadow level too.
  EXPECT_FLOAT_EQ(Audio::ListenerVolume(), 0.75F);
  EXPECT_EQ(manager.pending->shadowLevel, TovraShadowLevel::Medium);

  manager.SetMute(true);
  EXPECT_FLOAT_EQ(Audio::ListenerVolume(), 0);
  // Silence has no finite value in decibels, so a muted mixer is set to -80 instead.
  EXPECT_FLOAT_EQ(*Mixer::Get().GetFloat("MasterVolume"), -80);
  manager.SetMute(false);
  manager.SetMasterVolume(0.5F);
  // The mixer takes decibels: 20 * log10(0.5) is about -6.02.
  EXPECT_NEAR(*Mixer::Get().GetFloat("MasterVolume"), -6.02F, 0.01F);
}

TEST(SettingsApplication, AutoFollowsTheDeviceTier) {
  Player player;
  // 1 for memory, 0 for graphics memory, 2 for processors and 1 for shaders: tier 1.
  Device::Pretend(DeviceFacts{.systemMemoryMb = 4096, .graphicsMemoryMb = 512, .processorCount = 8, .shaderLevel = 45});
  Prefs::SetInt(Manager::Key("graphicsQuality"), int(Q::Auto));
  Prefs::SetFloat(Manager::Key("internalResolution"), 0.7F);
  // A stored frame rate of 0 leaves the choice to the device tier, which is why 45 is expected
  // below for tier 1 and 30 for the slower phone.
  Prefs::SetInt(Manager::Key("frameRate"), 0);
  StageManager(player);
  const QualitySettings& quality = Quality();
  EXPECT_EQ(quality.levels[size_t(quality.currentLevel)].name, "Medium");
  EXPECT_FLOAT_EQ(quality.Pipeline().renderScale, 0.7F);
  EXPECT_FALSE(quality.Pipeline().supportsHDR);
  EXPECT_FLOAT_EQ(quality.lodBias, 0.85F);
  EXPECT_EQ(App::State().targetFrameRate, 45);

  // A slower phone, found again on every return from the background.
  Device::Pretend(DeviceFacts{.systemMemoryMb = 2048, .processorCount = 4});
  // Puts a wrong frame rate in place, so that the 30 expected below proves the settings were
  // applied again on resuming.
  App::State().targetFrameRate = 60;
  player.GetEngine().SetPaused(true);
  player.GetEngine().SetPaused(false);
  EXPECT_EQ(App::State().targetFrameRate, 30);
}

// The configured index is used when it is within the list: 3 gives "Ultra". Index 7 is beyond five
// levels, so the level is looked up by name without regard to case and "HIGH" is found. With
// neither a valid index nor a matching name, the result is "Fancy", the level already selected.
TEST(SettingsApplication, QualityLevelsAreFoundByIndexOrName) {
  struct Case {
    std::vector<std::string> levels;
    int index;
    std::string expected;
  };
  const std::vector<Case> cases = {{{"Low", "Medium", "High", "Ultra", "Cinema"}, 3, "Ultra"},
                                   {{"Low", "Medium", "HIGH", "Ultra", "Cinema"}, 7, "HIGH"},
                                   {{"Fast", "Fancy"}, 7, "Fancy"}};
  for (const Case& c : cases) {
    Player player;
    Quality().levels.clear();
    for (const std::string& name : c.levels) Quality().levels.push_back({name});
    // The list was just replaced, so the current level is pointed at its last entry to keep the
    // index valid. In the first two cases that is "Cinema", so reaching the expected level takes a
    // real change.
    Quality().currentLevel = int(c.levels.size()) - 1;
    StageManager(player, [&c](Manager& m) { m.highQualityLevelIndex = c.index; });
    EXPECT_EQ(Quality().levels[size_t(Quality().currentLevel)].name, c.expected);
  }
}

TEST(SettingsApplication, RenderScaleFollowsTheQualityOrTheSlider) {
  const std::vector<std::tuple<Q, float, float>> cases = {
      {Q::High, 0.6F, 0.95F}, {Q::VeryHigh, 0.6F, 0.65F}, {Q::Low, 1.0F, 0.75F}, {Q::VeryLow, 0.9F, 0.9F}};
  for (const auto& [quality, slider, expected] : cases) {
    Player player;
    Prefs::SetInt(Manager::Key("graphicsQuality"), int(quality));
    Prefs::SetFloat(Manager::Key("internalResolution"), slider);
    StageManager(player);
    EXPECT_FLOAT_EQ(Quality().Pipeline().renderScale, expected) << int(quality);
  }
}

TEST(SettingsApplication, EffectTiersReachTheProfileAndEveryReceiver) {
  Player player;
  Prefs::SetInt(Manager::Key("effectQuality"), int(TovraEffectQuality::Low));
  std::shared_ptr<PostProfile> profile;
  Ref<Object> detail;
  Ref<ParticleSystem> smoke;
  player.Stage([&] {
    auto& volume = NewObject("Volume").Add<PostVolume>();
    *volume.profile = PostProfile::WithEveryEffect();
    // Shares ownership of the profile, so the test can look at the same object that the manager
    // changes after the scene is built.
    profile = volume.profile;
    Object& hidden = NewObject("Hidden");
    auto& receiver = hidden.Add<TovraEffectQualityReceiver>();
    detail = &hidden.AddChild("Detail");
    smoke = hidden.Add<ParticleSystem>();
    receiver.mediumAndUp = {detail};
    receiver.particleSystems = {smoke};
    // The receiver's object is switched off before the manager exists, so the manager has to find
    // receivers on inactive objects as well.
    hidden.SetActive(false);
    NewObject("Settings").Add<Manager>();
  });
  EXPECT_FALSE(profile->bloom->active);
  EXPECT_FALSE(profile->vignette->active);
  EXPECT_FALSE(profile->motionBlur->active);
  EXPECT_FALSE(detail->IsActive());
  EXPECT_EQ(smoke->maxParticles, 30);

  Manager& manager = *Manager::Instance;
  manager.SetEffectsQuality(3);
  // SetEffectsQuality alone changes only the pending record; this call carries the tier to the
  // profile and the receiver.
  manager.SaveAndApply();
  EXPECT_TRUE(profile->bloom->active);
  EXPECT_FLOAT_EQ(profile->bloom->intensity, 0.32F);
  EXPECT_FLOAT_EQ(profile->vignette->intensity, 0.18F);
  EXPECT_TRUE(detail->IsActive());
  EXPECT_EQ(smoke->maxParticles, 150);
}

TEST(SettingsManager, OutlivesTheGarageAndWorksOnEveryVisit) {
  Player player;
  player.OpenGarage();
  const Manager* first = Manager::Instance;
  player.Tap("رانندگی");
  player.Tap("مرکز شهر");
  // Re-applied once the next scene has loaded: a value changed behind its back is put right.
  Quality().Pipeline().renderScale = 0.3F;
  player.WaitForScene("City");
  EXPECT_FLOAT_EQ(Quality().Pipeline().renderScale, 0.95F);
  EXPECT_EQ(Manager::Instance.Get(), first);
  player.Press(Key::Escape);
  player.WaitForScene("Garage");
  player.ClosePrompts();
  EXPECT_EQ(Manager::Instance.Get(), first);
  // Coming back to the garage must not leave a second manager next to the one that survived.
  EXPECT_EQ(FindAll<Manager>(Search::All).size(), 1U);
  player.Tap("settings");
  // The second text names the row, which is needed because several rows offer options with the
  // same words.
  player.Tap("خیلی زیاد", "کیفیت گرافیک");
  player.Tap("ذخیره و بستن");
  EXPECT_EQ(Prefs::GetInt(Manager::Key("graphicsQuality")), int(Q::VeryHigh));
}

TEST(SettingsManager, ExistsWhenTheGarageIsSkipped) {
  Player player;
  // Opening the city directly bypasses the garage, so the manager must come into being without it.
  player.Open("City");
  ASSERT_TRUE(Manager::Instance);
  player.Tap("settings");
  EXPECT_TRUE(player.Sees("کیفیت گرافیک"));
}

}  // namespace
}  // namespace Tovra

namespace Tovra {
namespace {

TEST(SettingsTools, DeviceFactsAreTheMachinesAndTheMemoryToolsRun) {
  Player player({.draws = true});
  // Called after the Player has opened its window, since only libraries that are already loaded
  // can be kept.
  KeepGraphicsDriverLoaded();
  Manager& manager = StageManager(player);
  const DeviceFacts facts = Device::Facts();
  EXPECT_GT(facts.systemMemoryMb, 256);
  EXPECT_EQ(facts.processorCount, int(std::thread::hardware_concurrency()));
  EXPECT_GE(facts.shaderLevel, 30);
  manager.OptimizeNow();
  manager.ClearCacheAndMemory();
  // Gives the work begun by the two calls a few frames to finish before its log lines are counted.
  // Each line must appear exactly once.
  player.Frames(3);
  EXPECT_EQ(player.Logged("[TovraSettings] Optimize routine completed."), 1);
  EXPECT_EQ(player.Logged("[TovraSettings] Cache clear result: True"), 1);
  // The tier depends on the machine running the test, so the expected line is built from
  // GetDeviceTier instead of a fixed number.
  manager.AutoTuneForThisDevice();
  EXPECT_EQ(
      player.Logged("[TovraSettings] Auto tune applied. Device tier: " + std::to_string(Manager::GetDeviceTier())), 1);
}

}  // namespace
}  // namespace Tovra
