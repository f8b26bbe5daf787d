/*
 * Drives a car on the test track and reads the tyre effects back from the scene: mark vertices
 * with an alpha above 10, and the particles counted under the wheels. A straight run must add no
 * marks and show no smoke, while a handbrake turn must raise both.
 */
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

// How many corners of the laid marks can be seen at all.
int DarkCorners() {
  const Object* marks = FindObject("TyreMarks");
  if (!marks) return 0;
  return int(std::ranges::count_if(marks->Get<MeshRenderer>()->mesh->vertices,
                                   [](const Vertex& vertex) { return vertex.color[3] > 10; }));
}

size_t Smoke(const CarController& car) {
  size_t puffs = 0;
  for (const Wheel* wheel : car.Wheels()) puffs += wheel->object->GetInChildren<ParticleSystem>()->Count();
  return puffs;
}

TEST(TyreEffects, ASlideLeavesSmokeAndMarksAndAStraightRunNeither) {
  Player player;
  CarController& car = OpenTestTrack(player, 1);
  player.SetKey(Control::Throttle, true);
  player.Wait(1);  // past the first wheelspin
  player.SetKey(Control::Throttle, false);
  player.Wait(0.5F);
  // Wheelspin at the start may already have left marks, so the later checks compare with this
  // count and not with zero.
  const int before = DarkCorners();
  player.SetKey(Control::Throttle, true);
  player.Wait(3);
  EXPECT_EQ(DarkCorners(), before) << "Marks from a straight run";
  EXPECT_EQ(Smoke(car), 0U);

  player.SetKey(Control::Right, true);
  player.Hold(Control::Handbrake, 0.4F);
  player.Wait(1);
  EXPECT_GT(DarkCorners(), before + 8);
  EXPECT_GT(Smoke(car), 10U);
}

}  // namespace
}  // namespace Tovra
