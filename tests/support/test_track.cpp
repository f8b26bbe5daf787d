#include "support/test_track.h"

#include "garage/car_identity.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace Tovra {

CarController& OpenTestTrack(Player& player, int carIndex, const std::function<void(const DrivingScene&)>& furnish) {
  Cars::Grant(carIndex);
  Cars::Select(carIndex);
  player.Stage([furnish] {
    Object& ground = NewObject("Ground");
    AddBoxCollider(ground, {0, -1, 0}, {16000, 2, 16000});
    AddMesh(ground, MeshBuilder().Paint(Color::Hex(0x66676B)).Floor(kZero, {3000, 3000}).Finish(), MakeMaterial());
    const DrivingScene scene = BuildDrivingScene({});
    if (furnish) furnish(scene);
  });
  player.Wait(2.5F);
  return *Vehicles::ActivePlayer();
}

float AccelerateTo(Player& player, float kmh, float mostSeconds) {
  const double began = Time::Now();
  player.SetKey(Control::Throttle, true);
  EXPECT_TRUE(player.WaitUntil([=] { return Vehicles::ActivePlayer()->speed >= kmh; }, mostSeconds))
      << "Only reached " << Vehicles::ActivePlayer()->speed << " of " << kmh << " km/h";
  return float(Time::Now() - began);
}

}  // namespace Tovra
