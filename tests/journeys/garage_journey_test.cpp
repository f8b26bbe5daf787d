/*
 * Follows one car from its purchase in the market through a city drive and back to the garage,
 * where the result of the drive is shown. A restart then checks that the result does not come up
 * or pay a second time, and that the bought car is still the selected one.
 */
#include "driving/drive_record.h"
#include "garage/car_identity.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

TEST(GarageJourney, BuyACarInTheMarketDriveItAndSeeTheResultOnce) {
  Player player;
  player.OpenGarage();
  player.Tap("بازار");
  player.Tap("خرید", "کوهیار");
  player.Frames(2);
  EXPECT_EQ(Vehicles::ActivePlayer()->object->name, "کوهیار");
  player.Look("market_bought");
  player.Press(Key::Escape);  // closes the market
  // Read after the purchase, so that the car's price does not count against the coins from the
  // drive.
  const int coins = Prefs::GetInt("Coins");

  player.GoTo("مرکز شهر", "City");
  player.Wait(1);
  EXPECT_EQ(Vehicles::ActivePlayer()->object->name, "کوهیار");
  AccelerateTo(player, 40);
  player.Hold(Control::Brake, 3);
  player.Press(Key::Escape);
  player.WaitForScene("Garage");
  // The other prompts come first, and can be put off.
  for (int i = 0; i < 6 && !player.Sees("نتیجه رانندگی"); ++i) player.Press(Key::Escape);

  EXPECT_TRUE(player.Sees("نتیجه رانندگی"));
  EXPECT_TRUE(player.Sees("بونوس رانندگی تمیز: +15 XP"));
  EXPECT_GE(Prefs::GetInt(DriveRecord::DrivenDistanceKey), 10);
  player.Look("drive_result_after_city");
  // Taken while the result is on screen; the same balance after the restart shows that nothing was
  // paid twice.
  const int paid = Prefs::GetInt("Coins");
  EXPECT_GE(paid, coins);
  player.Tap("باشه");
  EXPECT_FALSE(player.Sees("نتیجه رانندگی"));

  player.Restart();
  player.OpenGarage();
  EXPECT_FALSE(player.Sees("نتیجه رانندگی"));
  EXPECT_EQ(Prefs::GetInt("Coins"), paid);
  EXPECT_EQ(Vehicles::ActivePlayer()->object->name, "کوهیار");
  player.Tap("بازار");
  // The car in use offers no choice to tap, while another owned car can still be chosen.
  EXPECT_FALSE(player.CanTap("انتخاب شده", "کوهیار"));
  EXPECT_TRUE(player.CanTap("انتخاب کردن", "چکاوک"));
}

}  // namespace
}  // namespace Tovra
