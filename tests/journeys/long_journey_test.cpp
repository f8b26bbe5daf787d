// A new player's first days, played through the screen from an empty data folder: the start prompts, a name, the
// daily rewards, a car bought and tuned, drives, drifts, a delivery, the driving test, a test drive, a walk, a race,
// green coins and their withdrawal, settings, and at last the wiping of all data. Between the steps the game is
// quit and launched again, and the calendar moves on, and what the player earned must still be there.
#include "driving/modes/race_manager.h"
#include "missions/ui_manager.h"
#include "platform/device/app.h"
#include "services/green_coin_manager.h"
#include "services/online_support.h"
#include "shell/graphics_driver.h"
#include "shell/tovra_settings_manager.h"
#include "support/on_foot.h"
#include "support/screen_reader.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

using VehicleIntegration::TovraVehicleCharacterManager;

const std::string kName = "رهنورد";
const std::string kCar = "کوهیار";        // the first car a new player can buy
const std::string kTestedCar = "یادگار";  // one that the player only tries
const std::string kSpoiler = "لبه\u200cی صندوق";
const std::string kConvert = "💎 10 الماس → 8 🟢";

int Coins() { return Prefs::GetInt("Coins"); }
std::string Grouped(int amount) { return Format("{0:N0}", amount); }

bool PromptOpen() {
  const Object* prompts = FindObject("Prompts");
  return prompts && !prompts->Get<Widget>()->ShownChildren().empty();
}

// Some uncovered text on the screen is this one, whole.
bool SeesExactly(const std::string& text) {
  return std::ranges::any_of(ReadScreen(),
                             [&](const SeenLabel& seen) { return seen.cover < 0.8F && seen.label->text == text; });
}

// Whether the missions sheet ticks off the mission with that description.
bool TickedOff(const std::string& description) {
  for (const MissionUI* row : FindAll<MissionUI>()) {
    if (row->descriptionText && row->descriptionText->text == description)
      return row->completeIcon && row->completeIcon->IsActive();
  }
  ADD_FAILURE() << "The missions sheet has no row for " << description;
  return false;
}

// The number that follows `prefix` in a text on the screen, such as the coins of a drive's result.
std::optional<int> NumberAfter(const std::string& prefix) {
  for (const SeenLabel& seen : ReadScreen()) {
    if (seen.cover < 0.3F && seen.label->text.starts_with(prefix))
      return ParseInt(seen.label->text.substr(prefix.size()));
  }
  return std::nullopt;
}

class LongJourney : public testing::Test {
 protected:
  // Quits, and launches the game again on the same data; the garage comes with whatever prompts it has.
  void Relaunch() {
    player.Restart();
    player.WaitForScene("Garage");
  }

  // Puts off every start prompt, and gives the titles of those it saw.
  std::vector<std::string> PutOffPrompts() {
    std::vector<std::string> seen;
    for (int i = 0; i < 12 && PromptOpen(); ++i) {
      for (const SeenLabel& label : ReadScreen()) {
        if (label.cover < 0.3F && label.label->object->IsWithin(*FindObject("Prompts"))) {
          seen.push_back(label.label->text);
          break;
        }
      }
      player.Press(Key::Escape);
    }
    EXPECT_FALSE(PromptOpen());
    return seen;
  }

  // The top bar's balance is the stored one.
  void ExpectBalanceShown(int coins) {
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(SeesExactly(Grouped(coins))) << "the top bar does not show " << coins << " coins";
  }

  void Go(const std::string& destination, const std::string& scene) { player.GoTo(destination, scene); }

  // Leaves a drive for the garage and takes its result; gives the coins it paid.
  int BackToGarageWithResult() {
    const int before = Coins();
    player.Press(Key::Escape);
    player.WaitForScene("Garage");
    player.ClosePromptsUntil("نتیجه رانندگی");
    const std::optional<int> paid = NumberAfter("سکه دریافتی: +");
    EXPECT_TRUE(paid.has_value());
    EXPECT_EQ(Coins(), before + paid.value_or(0));
    player.Tap("باشه");
    player.ClosePrompts();
    ExpectBalanceShown(before + paid.value_or(0));
    return paid.value_or(0);
  }

  void ClaimDailyReward(int day, int coins, int diamonds = 0) {
    player.ClosePromptsUntil("دریافت جایزه");
    EXPECT_TRUE(player.Sees(Format("روز {0}", day)));
    const int before = Coins(), diamondsBefore = Prefs::GetInt("Player_Diamonds");
    player.Tap("دریافت جایزه");
    EXPECT_TRUE(player.Sees("جایزه امروز را گرفتی"));
    EXPECT_EQ(Coins(), before + coins);
    EXPECT_EQ(Prefs::GetInt("Player_Diamonds"), diamondsBefore + diamonds);
    player.ClosePrompts();
    ExpectBalanceShown(before + coins);
    EXPECT_TRUE(SeesExactly(std::to_string(diamondsBefore + diamonds))) << "the top bar's diamonds";
  }

  void WatchRewardedAd() {
    player.ads->Impression();
    player.ads->Reward();
    player.ads->Close(AdCompletion::Completed);
  }

  // What each restart must keep: the name, the coins, the car with its upgrade and its look, and the licence.
  void ExpectProgressKept(int coins, bool licensed) {
    EXPECT_TRUE(player.Sees(kName)) << "the top bar shows the registered name";
    ExpectBalanceShown(coins);
    EXPECT_TRUE(player.Sees(kCar)) << "the bought car stands in the garage";
    player.Tap("ارتقا");
    EXPECT_TRUE(player.Sees("LVL 1/5"));
    EXPECT_TRUE(player.Sees("قیمت کل: 0"));
    player.Press(Key::Escape);
    player.Tap("ظاهر");
    player.Tap("بال عقب");
    player.Tap(kSpoiler);
    EXPECT_TRUE(player.Sees("قیمت: 700 (خریداری شده)"));
    player.Press(Key::Escape);
    player.Tap("رانندگی");
    EXPECT_EQ(player.CanTap("کمربندی"), licensed);
    EXPECT_EQ(player.Sees("کمربندی قفل است"), !licensed);
    player.Press(Key::Escape);
    ExpectBalanceShown(coins);
  }

  Player player{{.dailyMissions = true}};
};

TEST_F(LongJourney, ANewPlayersFirstDaysOverRestartsUntilTheDataIsWiped) {
  // Day 1. The first launch shows its prompts one after another; each is answered as a newcomer would.
  player.WaitForScene("Garage");
  EXPECT_TRUE(player.Sees("به توورا خوش آمدی!"));
  player.Look("journey_welcome");
  player.Tap("باشه");
  EXPECT_TRUE(player.Sees("با ثبت\u200cنام نامت"));
  player.Type("RegisterName", kName);
  player.Type("RegisterPhone", "09121234567");
  player.Tap("ثبت\u200cنام", "بعداً");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("ثبت\u200cنام با موفقیت انجام شد."); }));
  const std::string id = Prefs::GetString("player_id");
  EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f-]{36}"));
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("آیا اجازه می\u200cدهی تبلیغ\u200cها"); }, 3));
  player.Tap("موافقم");
  EXPECT_TRUE(SeesExactly("5,000"));
  ClaimDailyReward(1, 100);
  player.Look("journey_garage");

  player.Tap("مأموریت\u200cها");
  // The draw follows the game's seed; the rest of the day counts on these two.
  ASSERT_TRUE(player.Sees("یک ارتقا یا آیتم برای ماشینت بخر"));
  ASSERT_TRUE(player.Sees("یک سفارش را به مقصد برسان"));
  EXPECT_TRUE(player.Sees("موجودی:")) << "the missions sheet shows the balance";
  EXPECT_TRUE(SeesExactly(Grouped(Coins())));
  player.Press(Key::Escape);

  // The market: the first car that the coins pay for.
  player.Tap("بازار");
  int coins = Coins();
  player.Tap("خرید", kCar);
  player.Frames(2);
  EXPECT_TRUE(player.Sees("انتخاب شده"));
  EXPECT_FALSE(player.CanTap("انتخاب شده", kCar));
  EXPECT_TRUE(player.Sees("ماشین\u200cدار شدم!")) << "the first car's achievement";
  EXPECT_EQ(Coins(), coins - 3500 + 300) << "the car, less what its achievement pays";
  player.Press(Key::Escape);
  EXPECT_TRUE(player.Sees(kCar));
  ExpectBalanceShown(Coins());

  // An engine level, which is also today's purchase mission, and a spoiler.
  player.Tap("ارتقا");
  player.Slide("موتور", 1);
  EXPECT_TRUE(player.Sees("قیمت کل: 400"));
  coins = Coins();
  player.Tap("خرید ارتقا");
  EXPECT_TRUE(player.Sees("LVL 1/5"));
  EXPECT_TRUE(player.Sees("قیمت کل: 0"));
  EXPECT_EQ(Coins(), coins - 400 + 400) << "the upgrade, paid back by the mission it completes";
  player.Press(Key::Escape);
  player.Tap("ظاهر");
  player.Tap("بال عقب");
  player.Tap(kSpoiler);
  EXPECT_TRUE(player.Sees("قیمت: 700"));
  coins = Coins();
  player.Tap("خرید");
  EXPECT_TRUE(player.Sees("قیمت: 700 (خریداری شده)"));
  EXPECT_EQ(Coins(), coins - 700);
  player.Press(Key::Escape);
  player.Press(Key::Escape);
  ExpectBalanceShown(Coins());
  player.Tap("مأموریت\u200cها");
  EXPECT_TRUE(SeesExactly(Grouped(Coins()))) << "the sheet's balance follows the purchases";
  player.Press(Key::Escape);

  // Downtown: to the drift lot, a slide with the handbrake, and the delivery of today's mission.
  Go("مرکز شهر", "City");
  player.Wait(1);
  EXPECT_TRUE(player.Sees("دریفت : 0"));
  for (const Vec3 point :
       {Vec3{6, 0, -112}, {18, 0, -101.75F}, {88, 0, -101.75F}, {98.25F, 0, -112}, {98.25F, 0, -188}, {112, 0, -200}})
    DriveAround(player, point, 30, 3);
  const int driftsBefore = NumberAfter("دریفت : ").value_or(-1);
  AccelerateTo(player, 50, 10);
  player.SetKey(Control::Left, true);
  player.SetKey(Control::Handbrake, true);
  EXPECT_TRUE(player.WaitUntil([&] { return player.Sees("دریفت!"); }, 1));
  player.SetKey(Control::Handbrake, false);
  player.Look("journey_drift");
  StopCar(player);
  EXPECT_GT(NumberAfter("دریفت : ").value_or(-1), driftsBefore);

  for (const Vec3 point : {Vec3{112, 0, -200}, {101.75F, 0, -188}, {101.75F, 0, -60}})
    DriveAround(player, point, 30, 3);
  DriveAround(player, {101.75F, 0, -25}, 20, 2);
  StopCar(player);
  EXPECT_TRUE(player.Sees("یک سفارش را به مقصد برسان"));
  player.Tap("قبول سفارش");
  coins = Coins();
  for (const Vec3 point : {Vec3{101.75F, 0, 190}, {95, 0, 203}, {-90, 0, 203}, {-98.25F, 0, 215}})
    DriveAround(player, point, 40, 4, 90);
  DriveAround(player, {-100, 0, 250}, 30, 4);
  StopCar(player);
  EXPECT_TRUE(player.Sees("سفارش با موفقیت تحویل شد!"));
  EXPECT_EQ(Coins(), coins + 700);
  EXPECT_TRUE(SeesExactly(Grouped(coins + 700))) << "the driver's screen shows the pay";
  BackToGarageWithResult();
  player.Tap("مأموریت\u200cها");
  EXPECT_TRUE(SeesExactly(Grouped(Coins())));
  player.Press(Key::Escape);
  coins = Coins();

  // The same day, launched again: nothing to answer but what comes once, and all of it kept.
  Relaunch();
  std::vector<std::string> prompts = PutOffPrompts();
  EXPECT_THAT(prompts, testing::Not(testing::Contains(testing::HasSubstr("ثبت\u200cنام"))));
  EXPECT_THAT(prompts, testing::Not(testing::Contains("جایزه روزانه")));
  EXPECT_THAT(prompts, testing::Not(testing::Contains("به توورا خوش آمدی!")));
  ExpectProgressKept(coins, false);
  player.Tap("مأموریت\u200cها");
  EXPECT_TRUE(TickedOff("یک سفارش را به مقصد برسان"));
  EXPECT_TRUE(TickedOff("یک ارتقا یا آیتم برای ماشینت بخر"));
  EXPECT_TRUE(SeesExactly(Grouped(coins)));
  player.Press(Key::Escape);

  // The driving test, passed, opens the highway.
  Go("آزمون رانندگی", "DrivingTest");
  DriveTheTestCourse(player);
  EXPECT_TRUE(player.Sees("وارد محدوده پارک باکس شوید."));
  ParkInTheTestBox(player);
  EXPECT_TRUE(player.Sees("پارک موفق! به مسیر ادامه دهید."));
  ParkInTheTestBay(player);
  EXPECT_TRUE(player.Sees("تبریک! شما قبول شدید."));
  player.WaitForScene("Garage");
  PutOffPrompts();
  coins = Coins();
  player.Tap("Profile");
  EXPECT_TRUE(player.Sees("نام و نام خانوادگی : " + kName));
  EXPECT_FALSE(player.Sees("هنوز گواهینامه نداری"));
  player.Press(Key::Escape);
  // Day 2: the second day's reward, a test drive of a car not owned, a walk downtown and a race.
  player.now = player.now.AddDays(1);
  Relaunch();
  ExpectBalanceShown(coins);
  ClaimDailyReward(2, 150);
  PutOffPrompts();
  coins = Coins();
  ExpectProgressKept(coins, true);

  player.Tap("بازار");
  player.ads->Fill(AdKind::Rewarded);
  player.Frames(2);
  player.Tap("تست رانندگی", kTestedCar);
  ASSERT_EQ(player.ads->shows.size(), 1U) << "the test drive waits behind its ad";
  WatchRewardedAd();
  player.WaitForScene("testcar");
  EXPECT_TRUE(player.Sees("تست: " + kTestedCar));
  EXPECT_TRUE(player.Sees("تست باقی\u200cمانده امروز: 1"));
  EXPECT_EQ(Vehicles::ActivePlayer()->object->name, kTestedCar);
  player.Hold(Control::Throttle, 3);
  EXPECT_GT(Vehicles::ActivePlayer()->speed, 15);
  player.Tap("garage");
  player.WaitForScene("Garage");
  PutOffPrompts();
  EXPECT_TRUE(player.Sees(kCar)) << "the tried car was only lent";
  player.Tap("بازار");
  EXPECT_TRUE(player.CanTap("خرید", kTestedCar));
  player.Press(Key::Escape);
  ExpectBalanceShown(coins + 150);

  Go("مرکز شهر", "City");
  player.Wait(1.5F);
  auto& onFoot = *Find<TovraVehicleCharacterManager>();
  CarController& car = *Vehicles::ActivePlayer();
  player.Tap("person");
  ASSERT_FALSE(onFoot.isInVehicle);
  EXPECT_FALSE(player.CanTap("throttle"));
  player.Hold(Key::W, 2);
  EXPECT_GT(Length(onFoot.WalkingCharacter()->Position() - car.object->Position()), 4.F);
  EXPECT_FALSE(player.Sees("سوار شو"));
  player.Look("journey_on_foot");
  ASSERT_TRUE(WalkTo(player, onFoot, car.Body()->object->ToWorld({-1.2F, 0, 0}), 1.2F));
  player.Frames(2);
  player.Tap("سوار شو");
  EXPECT_TRUE(onFoot.isInVehicle);
  AccelerateTo(player, 30, 20);
  StopCar(player);
  BackToGarageWithResult();

  Go("مسابقه", "Race");
  RaceManager& race = *Find<RaceManager>();
  ASSERT_TRUE(player.WaitUntil([&] { return race.raceStarted; }, 8));
  const WaypointContainer& circuit = *race.playerTracker->waypointsContainer;
  for (int lap = 0; lap < race.totalLaps; ++lap) {
    for (int i = 0; i < circuit.Count(); ++i) DriveTo(player, circuit.At(i).position, 95, 9, 30);
  }
  ASSERT_TRUE(player.WaitUntil([&] { return race.raceFinished; }, 3));
  StopCar(player);
  EXPECT_TRUE(player.Sees("اول شدی!"));
  player.Look("journey_race");
  player.Tap("گاراژ");
  player.WaitForScene("Garage");
  PutOffPrompts();

  // Green coins: an ad watched to the end, and ten diamonds traded; the server keeps them.
  player.ads->fills = true;
  player.Tap("سکهٔ سبز");
  player.Frames(2);
  player.Tap("📺 دیدن تبلیغ");
  WatchRewardedAd();
  player.Wait(0.6F);
  EXPECT_TRUE(player.Sees("+5 🟢"));
  player.Press(Key::Escape);
  const int diamonds = Prefs::GetInt("Player_Diamonds");
  ASSERT_GE(diamonds, 10) << "the player has earned no diamonds to trade";
  player.Tap(kConvert);
  player.Tap("تبدیل کن");
  player.Wait(1);
  EXPECT_EQ(Prefs::GetInt("Player_Diamonds"), diamonds - 10);
  EXPECT_EQ(GreenCoinManager::GetTotalCoins(), 13);
  ASSERT_TRUE(player.WaitUntil([&] { return Prefs::GetInt(GreenCoinManager::PREF_QUEUE) == 0; }));
  EXPECT_EQ(ServerCoins(player, id), "{\"success\":true,\"coins\":13}");
  for (int i = 0; i < 3 && !player.CanTap("settings"); ++i) player.Press(Key::Escape);  // the notice, the wallet

  // Settings: a lower picture and a quieter game, saved.
  player.Tap("settings");
  player.Tap("کم", "کیفیت گرافیک");
  player.Tap("صدا");
  player.Slide("بلندی صدا", 0.3F);
  EXPECT_TRUE(player.Sees("30%"));
  player.Tap("ذخیره و بستن");
  EXPECT_FALSE(player.Sees("کیفیت گرافیک"));
  coins = Coins();

  // Day 3: the streak goes on; the settings and the green coins came through the restart.
  player.now = player.now.AddDays(1);
  Relaunch();
  ClaimDailyReward(3, 200, 1);
  PutOffPrompts();
  EXPECT_EQ(GreenCoinManager::GetTotalCoins(), 13);
  EXPECT_TRUE(SeesExactly("13")) << "the top bar's green coins";
  EXPECT_EQ(Quality().levels[size_t(Quality().currentLevel)].name, "Low");
  player.Tap("settings");
  player.Tap("صدا");
  EXPECT_TRUE(player.Sees("30%"));
  EXPECT_FLOAT_EQ(Audio::ListenerVolume(), 0.3F);
  player.Press(Key::Escape);
  player.Tap("سکهٔ سبز");
  EXPECT_TRUE(SeesExactly("13"));
  EXPECT_FALSE(player.CanTap("💸 برداشت")) << "a withdrawal needs 10,000";
  player.Press(Key::Escape);

  // The rest of the 10,000 was earned on another device; the game takes the server's higher balance.
  EXPECT_EQ(CallServer(player, "/submit_green_coins.php", {{"player_id", id}, {"coins", "9987"}}),
            "{\"success\":true}");
  Relaunch();
  PutOffPrompts();
  ASSERT_TRUE(player.WaitUntil([] { return GreenCoinManager::GetTotalCoins() == 10000; }, 5));
  player.Tap("سکهٔ سبز");
  player.Tap("💸 برداشت");
  EXPECT_TRUE(player.Sees("موجودی: 10,000 🟢"));
  player.Tap("ثبت درخواست");
  ASSERT_TRUE(
      player.WaitUntil([&] { return player.Sees("✅ درخواست برداشت 10,000 🟢 ثبت شد!"); }));
  EXPECT_EQ(ServerCoins(player, id), "{\"success\":true,\"coins\":0}");
  player.Look("journey_withdrawal");
  Relaunch();
  PutOffPrompts();
  player.Wait(2.5F);
  EXPECT_EQ(GreenCoinManager::GetTotalCoins(), 0) << "the paid-out coins do not come back";
  EXPECT_EQ(Prefs::GetInt(GreenCoinManager::PREF_PENDING_WITHDRAW), 10000);
  ExpectProgressKept(Coins(), true);

  // Wiping all data quits, and the next launch is a new player's.
  player.Tap("Profile");
  player.Tap("پاک کردن همهٔ داده\u200cها");
  player.Tap("پاک کن");
  player.Frames();
  EXPECT_TRUE(App::State().quitRequested);
  Relaunch();
  EXPECT_TRUE(player.Sees("به توورا خوش آمدی!"));
  prompts = PutOffPrompts();
  EXPECT_THAT(prompts, testing::Contains("ثبت\u200cنام"));
  EXPECT_THAT(prompts, testing::Contains("جایزه روزانه"));
  EXPECT_TRUE(player.Sees("Guest"));
  ExpectBalanceShown(5000);
  EXPECT_TRUE(player.Sees("چکاوک"));
  EXPECT_FALSE(player.Sees(kCar));
  EXPECT_EQ(GreenCoinManager::GetTotalCoins(), 0);
  EXPECT_FALSE(Prefs::Has(TovraSettingsManager::Key("graphicsQuality")));
  player.Tap("رانندگی");
  EXPECT_TRUE(player.Sees("کمربندی قفل است"));
}

}  // namespace
}  // namespace Tovra
