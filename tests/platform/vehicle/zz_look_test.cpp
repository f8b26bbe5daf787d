/*
 * Drives two fixed routes with drawing switched on, one on the test track and one from the garage
 * into the city, and calls Look under a name at chosen moments; it has no expectation of its own
 * about what is seen.
 */
#include "support/test_track.h"

namespace Tovra {
namespace {

TEST(ZzLook, Drift) {
  Player player({.draws = true});
  OpenTestTrack(player, 1);
  player.Look("start");
  AccelerateTo(player, 75);
  player.Look("fast");
  player.SetKey(Control::Right, true);
  player.Hold(Control::Handbrake, 0.4F);
  player.Wait(1.2F);
  player.Look("drift");
  player.Wait(1.5F);
  player.Look("drift2");
  player.SetKey(Control::Right, false);
  player.Hold(Control::Left, 0.6F);
  player.Wait(1);
  player.Look("after");
}

TEST(ZzLook, City) {
  Player player({.draws = true});
  player.OpenGarage();
  player.Tap("رانندگی");
  player.Tap("مرکز شهر");
  player.WaitForScene("City");
  player.Wait(2);
  player.Look("city0");
  AccelerateTo(player, 60);
  player.Look("city1");
  player.SetKey(Control::Right, true);
  player.Hold(Control::Handbrake, 0.4F);
  player.Wait(1.0F);
  player.Look("city2");
}

}  // namespace
}  // namespace Tovra
