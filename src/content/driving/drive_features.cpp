/*
 * Fits a finished DrivingScene with its extras: the screen's panels receive buttons and message
 * lines, while the crash effects, the sport layer and the weather get objects of their own.
 * AddDriveFeatures covers the car side and leaves the sky alone. Time of day has two entry points,
 * AddStoredEnvironment and AddDayNightCycle; both put a DayNight and a LightsAtNight on the sun's
 * object, so a scene takes one or the other. The scene's screen must exist first, since the sport
 * layer looks up the nitro button on its controls panel.
 */
#include "content/driving/drive_features.h"

#include "content/city/city_lights.h"

#include "content/kit/kit.h"
#include "driving/crash_camera_system.h"
#include "driving/crash_ultra_post_fx.h"
#include "driving/drift_tracker.h"
#include "driving/keyboard_button_simulator.h"
#include "driving/lights_at_night.h"
#include "driving/shift_at_runtime.h"
#include "driving/slowmotion_post_fx.h"
#include "driving/tovra_car_lights_ui.h"
#include "driving/tovra_cutoff_button.h"
#include "driving/tovra_flip_reset_button.h"
#include "driving/weather_atmosphere.h"
#include "driving/weather_rig.h"
#include "platform/audio/waves.h"
#include "platform/render/day_night.h"
#include "platform/vehicle/exhaust.h"
#include "platform/vehicle/mobile_buttons.h"

namespace Tovra {
namespace {

using namespace Theme;

Button& CarButton(Widget& parent, const std::string& icon) {
  return Kit::IconButton(parent, icon, kTouch).Paint(kGlass).Border(kWhite.WithAlpha(0.3F));
}

// Relays the on-screen nitro button to the sport layer.
class NitroButtonRelay : public Component {
 public:
  // While this is empty, both handlers ignore the touch.
  Ref<TovraDrivingExperience> sport;
  void OnPointerDown(const PointerEvent& /*event*/) override {
    if (sport) sport->NitroButtonDown();
  }
  void OnPointerUp(const PointerEvent& /*event*/) override {
    if (sport) sport->NitroButtonUp();
  }
};

// The player's car arrives after the scene is built: once the sport layer holds it, its tailpipes' flames are the
// layer's backfire flames.
class SportFlamesFeed : public Component {
 public:
  Ref<TovraDrivingExperience> sport;
  void OnFrame() override {
    // Tried again each frame until the layer is bound and has a car; before that there are no
    // exhausts to search.
    if (!sport || !sport->IsBound() || !sport->targetCar) return;
    for (const Exhaust* exhaust : sport->targetCar->GetAllInChildren<Exhaust>(Search::All)) {
      // An exhaust without a flame is skipped, so the layer's list holds no empty entries from
      // here.
      if (exhaust->Flame()) sport->exhaustFlames.emplace_back(exhaust->Flame());
    }
    // Runs once: the loop above appends without clearing, so a second pass would list the same
    // flames twice.
    SetEnabled(false);
  }
};

// The `lights` choice decides who handles the three light buttons: TovraCarLightsUI gets the
// buttons themselves, while KeyboardButtonSimulator gets their clicks and turns them into presses
// of Z, L and K. One of the two is added, never both, so a tap has a single handler. The gas cut
// and flip buttons work the same way in either case.
void AddCarButtons(const DrivingScene& scene, LightButtons lights) {
  Panel& row = scene.screen.carButtons.Gap(kGap);
  Button& hazard = CarButton(row, "hazard");
  Button& lowBeam = CarButton(row, "low_beam");
  Button& highBeam = CarButton(row, "high_beam");
  if (lights == LightButtons::StateColours) {
    auto& ui = row.object->Add<TovraCarLightsUI>();
    ui.hazardButton = hazard;
    ui.lowBeamButton = lowBeam;
    ui.highBeamButton = highBeam;
  } else {
    auto& presses = row.object->Add<KeyboardButtonSimulator>();
    hazard.OnClick(presses, &KeyboardButtonSimulator::PressZ);
    lowBeam.OnClick(presses, &KeyboardButtonSimulator::PressL);
    highBeam.OnClick(presses, &KeyboardButtonSimulator::PressK);
  }
  Button& gasCut = CarButton(row, "gas_cut");
  gasCut.object->Add<TovraCutoffButton>().cutoffButton = gasCut;
  Button& flip = CarButton(row, "reset");
  flip.OnClick(flip.object->Add<TovraFlipResetButton>(), &TovraFlipResetButton::ResetFlip);
}

void AddLines(const DrivingScene& scene) {
  Panel& lines = scene.screen.lines;
  auto& drift = lines.object->Add<DriftUIManager>();
  drift.driftMessageText = Kit::Title(lines, "دریفت!").Bold().Outlined().Paint(kAccent).Centered();
  // Unlike the two drift texts, this one is assigned to no field; the name is the handle by which
  // it can be told apart, so keep it unchanged.
  Kit::Text(lines).Outlined().Centered().Named("styleEventText");
  drift.weeklyDriftText = Kit::Text(scene.screen.underWallets, "دریفت : 0").Outlined();
}

AudioClip GearClunk() {
  // Synthesized on the first call and shared by later ones. The lambda is mutable because it owns
  // the noise generator and calls it for each sample; the two clips below are built the same way.
  static const AudioClip clip = Synthesize("gear shift", 0.18F, [noise = Noise(0.5F)](float t) mutable {
    return 0.6F * Sine(140, t) * Pluck(t, 40) + 0.5F * noise() * Pluck(t, 60);
  });
  return clip;
}

AudioClip TurboFlutter() {
  static const AudioClip clip = Synthesize("turbo flutter", 0.45F, [noise = Noise(0.8F)](float t) mutable {
    // Swings the noise between silence and full level. The rate passed to Sine drops from 22 at
    // the start to 22 - 14 * 0.45 = 15.7 at the end, so the flutter slows as it fades.
    const float flutter = 0.5F + 0.5F * Sine(22 - 14 * t, t);
    return 0.55F * noise() * flutter * Pluck(t, 6);
  });
  return clip;
}

AudioClip NitroWind() {
  // Two seconds hold two whole swells, so the swell ends at the level where it began. Its factor
  // runs from 0.6 to 1.
  static const AudioClip clip = Synthesize("nitro wind", 2, [noise = Noise(0.25F)](float t) mutable {
    // A rush of air that swells once a second.
    return 0.35F * noise() * (0.8F + 0.2F * Sine(1, t));
  });
  return clip;
}

TovraDrivingExperience& AddSportLayer(const DrivingScene& scene) {
  Object& object = NewObject("SportDriving");
  auto& sport = object.Add<TovraDrivingExperience>();
  sport.targetCamera = scene.camera;
  sport.backfireClips = {Exhaust::Bang()};
  sport.gearShiftClips = {GearClunk()};
  sport.turboFlutterClips = {TurboFlutter()};
  sport.nitroWindClip = NitroWind();
  // A second picture volume, after the scene's own, that blurs the edges while the nitro burns.
  auto& blur = object.Add<PostVolume>();
  blur.profile = std::make_shared<PostProfile>(PostProfile{.motionBlur = MotionBlur{.intensity = 0.45F}});
  // Starts switched off, so the picture is sharp until the volume is enabled; the sport layer
  // receives it on the next line.
  blur.SetEnabled(false);
  sport.optionalMotionBlurBehaviour = blur;
  object.Add<SportFlamesFeed>().sport = sport;
  // A jolt at a shift, not a wheelie.
  sport.gearPitchTorque = 0.6F;
  sport.gearKickForce = 0.4F;
  // AddDriverControls put MobileButtons on this panel while the screen was being built. If the
  // component or its nitro button is absent, no relay is added and the layer is still returned.
  const auto* buttons = scene.screen.controls.object->Get<MobileButtons>();
  if (Button* nitro = buttons ? buttons->nitro.Get() : nullptr) nitro->object->Add<NitroButtonRelay>().sport = sport;
  return sport;
}

ParticleSystem& Weather(Object& parent, const std::string& name, Vec3 place, Quat facing) {
  Object& object = parent.AddChild(name, place, facing);
  // Each weather starts inactive, so adding them all shows none; the choice is left to the
  // EnvironmentLoader that receives the list.
  object.SetActive(false);
  return object.Add<ParticleSystem>();
}

std::vector<Ref<Object>> AddWeathers(Object& rig) {
  Object& clear = rig.AddChild("Clear");
  clear.SetActive(false);

  // Turns a system's forward axis to the ground. The thin third side of the snow and rain volumes
  // then stands upright, which makes each a flat layer overhead.
  const Quat down = Euler(90, 0, 0);
  ParticleSystem& dust = Weather(rig, "Dust", {0, -0.8F, 10}, Euler(0, 90, 0));
  dust.rate = 90;
  dust.maxParticles = 420;
  dust.lifetime = 4.5F;
  dust.volume = {60, 3, 60};
  dust.speed = 4;
  dust.scatter = 1;
  dust.startSize = 2.2F;
  dust.endSize = 4.5F;
  dust.startColor = Color{0.78F, 0.62F, 0.42F, 0.22F};
  dust.endColor = Color{0.78F, 0.62F, 0.42F, 0};
  // A hazy day: a pale, sandy sky, the sun a dim disc through the dust and its shadows soft.
  auto& dustSky = dust.object->Add<WeatherAtmosphere>();
  dustSky.overcast = 0.7F;
  dustSky.zenithTint = {1.7F, 1.3F, 0.85F};
  dustSky.horizonTint = {1, 0.8F, 0.58F};
  dustSky.ambientTint = {1.2F, 1.15F, 1.1F};
  dustSky.hazeStart = 15;
  dustSky.hazeEnd = 360;
  // The dimming values are the share that remains, not the share taken away: the snow below sets
  // discDimming to 0 to have no sun disc at all.
  dustSky.sunDimming = 0.6F;
  dustSky.discDimming = 0.6F;

  ParticleSystem& snow = Weather(rig, "Snow", {0, 9, 12}, down);
  snow.rate = 640;
  snow.maxParticles = 3200;
  // Flakes sink about 1.6 * 5 = 8 units in their life, from 9 above the rig to about 1, give or
  // take the scatter. 640 * 5 = 3200 fills the cap exactly.
  snow.lifetime = 5;
  snow.volume = {40, 40, 2};
  snow.speed = 1.6F;
  snow.scatter = 0.7F;
  snow.startSize = snow.endSize = 0.13F;
  snow.startColor = Color{1, 1, 1, 0.95F};
  snow.endColor = Color{1, 1, 1, 0.6F};
  // A bright overcast: a white-grey sky with no sun in it, light from all of it and faint, soft shadows.
  auto& snowSky = snow.object->Add<WeatherAtmosphere>();
  snowSky.overcast = 1;
  snowSky.zenithTint = {1.55F, 1.58F, 1.65F};
  snowSky.horizonTint = {1, 1.02F, 1.05F};
  snowSky.ambientTint = Color{1.35F, 1.35F, 1.38F};
  snowSky.hazeStart = 20;
  snowSky.hazeEnd = 430;
  snowSky.sunDimming = 0.4F;
  snowSky.discDimming = 0;
  snowSky.starsDimming = 0.3F;

  ParticleSystem& rain = Weather(rig, "Rain", {0, 10, 12}, down);
  rain.rate = 1400;
  rain.maxParticles = 1400;
  // Drops fall 15 * 0.9 = 13.5 units from a height of 10, so they pass the rig's own level before
  // they vanish.
  rain.lifetime = 0.9F;
  rain.volume = {45, 45, 2};
  rain.speed = 15;
  rain.startSize = rain.endSize = 0.025F;
  rain.streak = 0.045F;
  rain.startColor = Color{0.75F, 0.8F, 0.88F, 0.55F};
  rain.endColor = Color{0.75F, 0.8F, 0.88F, 0.45F};
  // A dark overcast: a grey sky, no sun and no shadows.
  auto& rainSky = rain.object->Add<WeatherAtmosphere>();
  rainSky.overcast = 1;
  rainSky.zenithTint = {0.95F, 0.98F, 1.05F};
  rainSky.horizonTint = {0.68F, 0.7F, 0.74F};
  rainSky.ambientTint = Color{1.1F, 1.1F, 1.12F};
  rainSky.hazeStart = 25;
  rainSky.hazeEnd = 480;
  rainSky.sunDimming = 0.4F;
  rainSky.discDimming = 0;
  rainSky.starsDimming = 0;
  rainSky.sunShadows = ShadowMode::None;
  return {clear, *dust.object, *snow.object, *rain.object};
}

// The city's own windows, signs and lamps light up with the night look.
void FollowCityLights(DayNight& look) {
  look.onLook = [](bool night) {
    // Looked up at each change of look instead of being captured, so city lights made after this
    // call are still found, and a scene without them is left alone.
    if (auto* lights = Find<CityLights>(Search::All)) lights->SetNight(night ? 1.F : 0.F);
  };
}

}  // namespace

// The loader holds the sun, both skies and the weather objects. The DayNight here is given the sun
// as `followSun` and no skies, in contrast to AddDayNightCycle, which hands it the skies and the
// atmosphere to work with.
EnvironmentLoader& AddStoredEnvironment(const DrivingScene& scene) {
  auto& loader = scene.daylight.sun.object->Add<EnvironmentLoader>();
  loader.sunLight = scene.daylight.sun;
  loader.daySkybox = DaySky(scene.daylight);
  loader.nightSkybox = NightSky(scene.daylight);
  // Not under the chase camera, which is hidden while the player is on foot.
  Object& weather = NewObject("Weather");
  weather.Add<WeatherRig>();
  loader.weatherObjects = AddWeathers(weather);
  auto& look = scene.daylight.sun.object->Add<DayNight>();
  look.followSun = scene.daylight.sun;
  FollowCityLights(look);
  scene.daylight.sun.object->Add<LightsAtNight>().dayNight = look;
  return loader;
}

// A copy, so that changes to it leave the scene's own sky as it was. The scene's sky must not be
// null, here and in NightSky.
std::shared_ptr<Sky> DaySky(const Daylight& daylight) { return std::make_shared<Sky>(*daylight.atmosphere.sky); }

std::shared_ptr<Sky> NightSky(const Daylight& daylight) {
  // Starts from the day sky, so whatever is not set below carries over from it. Call this before
  // anything alters the scene's sky, or the night inherits the change.
  auto sky = std::make_shared<Sky>(*daylight.atmosphere.sky);
  sky->zenith = Color::Hex(0x070B1C);
  sky->horizon = Color::Hex(0x232B40);
  sky->ground = Color::Hex(0x16161B);
  sky->disc = Color::Hex(0xDCE4FF, 0.85F);
  sky->ambient = {0.17F, 0.19F, 0.3F};
  sky->stars = 1;
  sky->hazeStart = 60;
  sky->hazeEnd = 700;
  return sky;
}

DayNight& AddDayNightCycle(const DrivingScene& scene) {
  Object& object = *scene.daylight.sun.object;
  auto& look = object.Add<DayNight>();
  look.atmosphere = scene.daylight.atmosphere;
  look.daySky = DaySky(scene.daylight);
  look.nightSky = NightSky(scene.daylight);
  look.sun = scene.daylight.sun;
  FollowCityLights(look);
  object.Add<LightsAtNight>().dayNight = look;
  // ShiftAtRuntime and LightsAtNight share this one DayNight, so the lamps go by the same look
  // that the shift works on.
  object.Add<ShiftAtRuntime>().dayNight = look;
  return look;
}

TovraDrivingExperience& AddDriveFeatures(const DrivingScene& scene, LightButtons lights) {
  Object& crash = NewObject("CrashEffects");
  crash.Add<CrashCameraSystem>().normalCamera = scene.camera;
  crash.Add<SlowmotionPostFX>();
  crash.Add<CrashUltraPostFX>();
  AddCarButtons(scene, lights);
  AddLines(scene);
  return AddSportLayer(scene);
}

}  // namespace Tovra
