/*
 * Walks a new player from the start-up screen through the garage and the drive menu into the city,
 * drives to 40 km/h, and returns with Escape.
 */
#include "support/test_track.h"

namespace Tovra {
namespace {

TEST(FirstDrive, FromAnEmptyFolderToTheCityAndBack) {
  Player player;
  player.Frames(3);
  player.Look("startup");
  player.WaitForScene("Garage");
  player.ClosePrompts();
  EXPECT_TRUE(player.Sees("5,000"));
  player.Look("garage");

  player.Tap("رانندگی");
  player.Look("drive_menu");
  player.Tap("مرکز شهر");
  player.WaitForScene("City");
  AccelerateTo(player, 40);
  player.Look("city");
  player.Press(Key::Escape);
  player.WaitForScene("Garage");
}

}  // namespace
}  // namespace Tovra
