/*
 * Takes one car through idling, full throttle, coasting, a handbrake slide and a crash, and checks
 * the pitch and volume of its looping voices and the count of one-off sounds. The phases share one
 * car and run in order: the idle pitch is the yardstick for the revs, and the slide needs the
 * speed gained before it.
 */
#include "platform/audio/audio_source.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

// The car's looping voice of that clip.
const AudioSource& Voice(const CarController& car, const std::string& clip) {
  // Returns the first source whose clip has this name. Sources without a clip are passed over, and
  // a missing voice throws, since there would be nothing to refer to.
  for (const AudioSource* source : car.object->GetAllInChildren<AudioSource>()) {
    if (source->clip && source->clip->name == clip) return *source;
  }
  throw std::runtime_error("No voice " + clip);
}

TEST(CarSound, FollowsRevsLoadSlipAndGears) {
  Player player;
  CarController& car = OpenTestTrack(player, 5, [](const DrivingScene&) {
    AddBoxCollider(NewObject("Wall", {0, 2, 120}), kZero, {40, 4, 0.3F});
  });
  const AudioSource &hum = Voice(car, "engine"), &roar = Voice(car, "engine under load"), &tyres = Voice(car, "tyres");
  const float idlePitch = hum.pitch;
  EXPECT_LT(roar.volume, 0.02F) << "Idling";

  player.SetKey(Control::Throttle, true);
  player.Wait(2.5F);
  EXPECT_GT(hum.pitch, 1.5F * idlePitch);
  EXPECT_GT(roar.volume, 0.15F) << "Under load";
  EXPECT_GT(player.Heard("gear"), 0) << "No clunk at a gear change";
  EXPECT_LT(tyres.volume, 0.1F) << "Rolling straight";

  player.SetKey(Control::Throttle, false);
  player.Wait(0.5F);
  EXPECT_LT(roar.volume, 0.05F) << "Coasting";
  player.SetKey(Control::Handbrake, true);
  player.SetKey(Control::Right, true);
  player.Wait(0.6F);
  EXPECT_GT(tyres.volume, 0.2F) << "Sliding";

  player.SetKey(Control::Handbrake, false);
  player.SetKey(Control::Right, false);
  // The car is set down 20 m short of the wall's centre at 20 m/s, so it arrives in about a
  // second, well within the wait. One crash must sound once.
  car.object->SetPose({0, 0.05F, 100}, kNoRotation);
  car.Body()->velocity = kForward * 20.F;
  player.Wait(2);
  EXPECT_EQ(player.Heard("impact"), 1);
}

}  // namespace
}  // namespace Tovra
