#include "platform/render/camera.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/car_lamps.h"
#include "support/player.h"

namespace Tovra {
namespace {

float Brightness(Color color) { return (color.r + color.g + color.b) / 3; }

// What the beams add to the frame: the frame with them, less the same frame without them. The beams are those seen
// in the air, and with `onTheStreet` also the light that they cast.
class BeamLight {
 public:
  explicit BeamLight(Player& player, bool onTheStreet = false) {
    with = player.Screenshot();
    std::vector<Object*> glows;
    std::vector<Light*> lights;
    for (CarLamps* lamps : FindAll<CarLamps>()) {
      if (lamps->beamGlow && lamps->beamGlow->IsActive()) glows.push_back(lamps->beamGlow);
      for (Light* beam : lamps->beams) {
        if (onTheStreet && beam && beam->IsEnabled()) lights.push_back(beam);
      }
    }
    for (Object* glow : glows) glow->SetActive(false);
    for (Light* light : lights) light->SetEnabled(false);
    without = player.Screenshot();
    for (Object* glow : glows) glow->SetActive(true);
    for (Light* light : lights) light->SetEnabled(true);
  }

  float Most() const {
    float most = 0;
    for (int y = 0; y < with->height; ++y) {
      for (int x = 0; x < with->width; ++x) most = std::max(most, Added(x, y));
    }
    return most;
  }

  // At a point of the world, and the pixels about it.
  float At(Vec3 world) const {
    const Vec4 clip = Camera::Main()->ViewProjection(float(with->width) / float(with->height)) * Vec4(world, 1);
    if (clip.w <= 0) return 0;
    const int x = int((clip.x / clip.w + 1) / 2 * float(with->width));
    const int y = int((1 - clip.y / clip.w) / 2 * float(with->height));
    float most = 0;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) most = std::max(most, Added(x + dx, y + dy));
    }
    return most;
  }

 private:
  float Added(int x, int y) const {
    if (x < 0 || y < 0 || x >= with->width || y >= with->height) return 0;
    return Brightness(with->At(x, y)) - Brightness(without->At(x, y));
  }

  Picture with, without;
};

// Points well inside a car's body: x to its right, y up from its wheels' feet, z ahead, as shares of a small car.
Vec3 InCar(const CarController& car, Vec3 share) {
  const Object& body = *car.object;
  return body.Position() + body.Right() * (share.x * 0.75F) + body.Up() * (share.y * 1.3F) +
         body.Forward() * (share.z * 2);
}

// Sets a traffic car, lights on, where the test wants it.
CarController& PlaceTraffic(Player& player, Vec3 where, Quat facing) {
  CarController* other = nullptr;
  for (CarController* car : FindAll<CarController>()) {
    if (car != Vehicles::ActivePlayer()) other = car;
  }
  EXPECT_NE(other, nullptr) << "no traffic in the city";
  other->lowBeams = true;
  other->object->SetPose(where + kUp * 0.1F, facing);
  other->Body()->velocity = kZero;
  player.Frames(2);
  return *other;
}

// The beams are soft light in the air: hardly seen by day, plain at night, fading ahead of the lamps, and under every
// car, the one that shines them and the one they shine on.
TEST(Headlights, BeamsShowAtNightFadeAheadAndNeverLieOverACar) {
  Player player({.draws = true});
  for (const char* time : {"روز", "شب"}) {
    player.OpenGarage();
    player.Tap("رانندگی");
    player.Tap(time);
    player.Tap("مرکز شهر");
    player.WaitForScene("City");
    player.Wait(4);
    CarController& car = *Vehicles::ActivePlayer();
    if (!car.lowBeams) player.Tap("low_beam");
    player.Frames(2);
    ASSERT_TRUE(car.lowBeams) << time;
    const BeamLight own(player), all(player, true);
    player.Look(std::string("headlights_") + time);
    const bool night = std::string_view(time) == "شب";
    if (!night) {
      EXPECT_LT(own.Most(), 0.03F) << "the beams stand out in the air by day";
      EXPECT_LT(all.Most(), 0.15F) << "the beams stand out on the street by day";
      continue;
    }
    EXPECT_GT(own.Most(), 0.03F) << "the beams do not show in the air at night";
    EXPECT_GT(all.Most(), 0.3F) << "the beams do not light the street at night";

    // A car behind shines past the player's car, and its beams lie on the street about it, not on it.
    const Vec3 back = car.object->Position() - car.object->Forward() * 7.F;
    PlaceTraffic(player, back, car.object->Rotation());
    const BeamLight behind(player);
    player.Look("headlights_car_behind");
    EXPECT_GT(behind.Most(), 0.03F);
    for (const Vec3 share : {Vec3(0, 0.5F, -0.6F), Vec3(0, 0.6F, 0), Vec3(0.5F, 0.4F, -0.8F), Vec3(-0.5F, 0.4F, -0.8F),
                             Vec3(0, 0.45F, 0.6F)}) {
      EXPECT_LT(behind.At(InCar(car, share)), 0.01F)
          << "beams over the player's car at " << share.x << ", " << share.y << ", " << share.z;
    }

    // A car crossing ahead, seen from the side: its beams are brightest at its lamps and fade ahead.
    const Vec3 across = car.object->Position() + car.object->Forward() * 14.F - car.object->Right() * 5.F;
    const CarController& crossing = PlaceTraffic(player, across, AngleAxis(90, kUp) * car.object->Rotation());
    const BeamLight side(player);
    player.Look("headlights_car_crossing");
    const Vec3 lamps = crossing.object->Position() + crossing.object->Forward() * 2.2F + kUp * 0.55F;
    const float near = side.At(lamps + crossing.object->Forward() * 2.5F);
    const float far = side.At(lamps + crossing.object->Forward() * 9.F);
    EXPECT_GT(near, 0.03F);
    EXPECT_LT(far, near * 0.6F) << "the beams do not fade ahead";
  }
}

}  // namespace
}  // namespace Tovra
