/*
 * Turns an hour into a sun height, then into a light, a sky, a haze and a reflection skyline.
 * SunHeight drives it all: NightAmount and the choice and blend of the three SkyLook palettes
 * follow from it. AddDaylight builds one object with the four components and applies the default
 * hour; FindDaylight gets them back by that object's name, after which ApplyTimeOfDay can be
 * called for another hour.
 */
#include "content/common/daylight.h"

#include "platform/scene/scene.h"

namespace Tovra {
namespace {

constexpr float kDefaultHour = 14.5F;

// Filled by position in the palettes and in Blend, so a new or moved field must change in all of
// them alike.
struct SkyLook {
  Color zenith, horizon, ground, sun, mountains, ambient;
  float sunStrength = 0, stars = 0;
};

const SkyLook kDay{Color::Hex(0x3D7CCB),
                   Color::Hex(0xE6DDCB),
                   Color::Hex(0x8C8172),
                   Color{1, 0.93F, 0.8F},
                   Color::Hex(0x8D8FA0),
                   Color{0.56F, 0.57F, 0.62F},
                   1,
                   0};
const SkyLook kDusk{Color::Hex(0x2D4C86),
                    Color::Hex(0xF0A46A),
                    Color::Hex(0x6A5648),
                    Color{1, 0.62F, 0.38F},
                    Color::Hex(0x5A4A5C),
                    Color{0.46F, 0.4F, 0.44F},
                    0.8F,
                    0};
const SkyLook kNight{Color::Hex(0x03060E),
                     Color::Hex(0x17203A),
                     Color::Hex(0x15171C),
                     Color{0.38F, 0.45F, 0.66F},
                     Color::Hex(0x0C0F18),
                     Color{0.1F, 0.12F, 0.18F},
                     0.28F,
                     1};

Color Mix(Color a, Color b, float t) { return Lerp(a, b, t); }

SkyLook Blend(const SkyLook& a, const SkyLook& b, float t) {
  return {Mix(a.zenith, b.zenith, t),
          Mix(a.horizon, b.horizon, t),
          Mix(a.ground, b.ground, t),
          Mix(a.sun, b.sun, t),
          Mix(a.mountains, b.mountains, t),
          Mix(a.ambient, b.ambient, t),
          Lerp(a.sunStrength, b.sunStrength, t),
          Lerp(a.stars, b.stars, t)};
}

// The sun's height in degrees: highest at 13:00, down at 6:30 and 19:30.
float SunHeight(float hour) { return 62 * std::sin((std::fmod(hour + 24, 24) - 6.5F) / 13 * kPi); }

}  // namespace

// Runs from height 8 down to -8 degrees, so it is 0.5 at 6:30 and 19:30, when the sun is on the
// horizon.
float NightAmount(float hour) { return SmoothStep(InverseLerp(8, -8, SunHeight(hour))); }

void ApplyTimeOfDay(const Daylight& daylight, float hour) {
  const float height = SunHeight(hour), night = NightAmount(hour);
  // Dusk goes by distance from the horizon on either side: 1 at 4 degrees, 0.5 at 13, 0 at 22.
  const float dusk = 1 - InverseLerp(4, 22, std::abs(height));
  // Below the horizon some night always stays in the mix. At -13 degrees dusk counts 0.5 * 0.8 =
  // 0.4, which leaves the stars at 0.6.
  const SkyLook look = height >= 0 ? Blend(kDay, kDusk, dusk) : Blend(kNight, kDusk, dusk * 0.8F);
  // By night the moon stands where the sun would, half a day on.
  const float bearing = 52 + (std::fmod(hour + 24, 24) - 13) * 12;
  // The lower limits keep the light from lying flat along the ground near sunrise and sunset. The
  // moon climbs to 0.8 of the sun's depth, 49.6 degrees at 0:00.
  const float elevation = height >= 0 ? std::max(height, 4.F) : std::max(-height * 0.8F, 14.F);
  daylight.sun.object->SetRotation(Euler(elevation, bearing + (height >= 0 ? 0 : 180), 0));
  daylight.sun.color = look.sun;
  daylight.sun.intensity = look.sunStrength;
  Sky& sky = *daylight.atmosphere.sky;
  sky.zenith = look.zenith;
  sky.horizon = look.horizon;
  sky.ground = look.ground;
  sky.ambient = look.ambient;
  sky.mountains = look.mountains.WithAlpha(1);
  sky.disc = height >= 0 ? Color::Hex(0xFFF2D0) : Color::Hex(0xDCE4FF, 0.5F);
  sky.stars = look.stars;
  sky.hazeStart = Lerp(110.F, 60.F, night);
  sky.hazeEnd = Lerp(1100.F, 700.F, night);
  daylight.atmosphere.RefreshAmbient();
  daylight.probe.skyline = Mix(Color::Hex(0x4A4742), Color::Hex(0x0E0F14), night);
}

// Gives nothing unless all four components are there, since Daylight holds references and cannot
// stand for a missing one.
std::optional<Daylight> FindDaylight() {
  Object* object = FindObject("Daylight");
  if (!object) return std::nullopt;
  Light* sun = object->Get<Light>();
  Atmosphere* atmosphere = object->Get<Atmosphere>();
  ReflectionProbe* probe = object->Get<ReflectionProbe>();
  PostVolume* volume = object->Get<PostVolume>();
  if (!sun || !atmosphere || !probe || !volume) return std::nullopt;
  return Daylight{*sun, *atmosphere, *probe, *volume};
}

Daylight AddDaylight() {
  // The name is what FindDaylight looks for. ApplyTimeOfDay below replaces this rotation: 14.5
  // gives an elevation of about 58 degrees and a bearing of 70.
  Object& object = NewObject("Daylight", kZero, Euler(42, 52, 0));
  auto& sun = object.Add<Light>();
  sun.kind = Light::Kind::Sun;
  sun.color = {1, 0.9F, 0.74F};
  sun.shadows = ShadowMode::Soft;
  auto& volume = object.Add<PostVolume>();
  *volume.profile = PostProfile::WithEveryEffect();
  const Daylight daylight{sun, object.Add<Atmosphere>(), object.Add<ReflectionProbe>(), volume};
  ApplyTimeOfDay(daylight, kDefaultHour);
  return daylight;
}

}  // namespace Tovra
