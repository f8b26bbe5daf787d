/*
 * Plays the delivery and timed-run missions by driving a car into their zones, tapping the offers,
 * and reading the outcome from the screen, the zone objects, the mission list and the stored
 * coins. A test first stores a set of missions dated today and only then opens its scene, because
 * the mission manager takes up the stored set as the scene starts. Some tests run in the two
 * cities; the others lay the four zones on a bare track, where the distances are short and a
 * second car can be placed. Deliveries and timed runs shut each other out, so the tests check the
 * zones of both after each change.
 */
#include "content/missions/city_missions.h"
#include "content/cars/car_templates.h"
#include "missions/daily_deliver_manager.h"
#include "missions/daily_time_challenge_manager.h"
#include "missions/mission_manager.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

// Progress and completion keep their defaults, so the mission starts open. The description is
// built from the id, which lets a test look for "mission deliver" on the screen.
Mission Entry(std::string id, MissionType type, int target, int reward) {
  return {.id = id, .description = "mission " + id, .type = type, .target = target, .reward = reward};
}

// Today's set, as if it had been drawn this morning.
void StoreToday(const Player& player, const std::vector<Mission>& missions) {
  // The date has to be the day on the player's clock, in this format; with an older date a fresh
  // draw would replace the set.
  Prefs::SetString("Tovra_MissionDate", player.now.ToText("yyyyMMdd"));
  Prefs::SetString("Tovra_Missions", MissionsToJson(missions));
}

// The search result is used unchecked, so the id must be in the set the test stored, and a scene
// with a mission manager must be open.
const Mission& Today(const std::string& id) {
  return *std::ranges::find(MissionManager::Instance->activeMissions, id, &Mission::id);
}

// A missing zone counts as not shown, so a false result does not prove that the zone object
// exists.
bool Shown(const Ref<Object>& zone) { return zone && zone->IsActive(); }

// This and the next accessor need a scene that has already built its manager; the city tests wait
// for the instance first.
DailyDeliverManager& Deliveries() { return *DailyDeliverManager::Instance; }
DailyTimeChallengeManager& TimedRun() { return *DailyTimeChallengeManager::Instance; }

TEST(CityMissions, ADeliveryAcrossDowntownIsTakenAtThePickupAndPaidAtTheDropOff) {
  Player player;
  StoreToday(player,
             {Entry("deliver", MissionType::DeliverOrder, 1, 700), Entry("time", MissionType::TimeChallenge, 60, 800)});
  Prefs::SetInt("Coins", 0);
  player.Open("City");
  ASSERT_TRUE(player.WaitUntil([] { return Vehicles::ActivePlayer() && DailyDeliverManager::Instance; }));
  player.Wait(1);
  // With nothing under way both missions are offered at once, while the drop-off stays hidden
  // until an order is taken.
  EXPECT_TRUE(Shown(Deliveries().pickupZone));
  EXPECT_FALSE(Shown(Deliveries().dropoffZone));
  EXPECT_TRUE(Shown(TimedRun().startZone));

  // Up the avenue, right along the street, and left up to the pickup, keeping right.
  for (const Vec3 point : {Vec3{6, 0, -112}, {18, 0, -101.75F}, {92, 0, -101.75F}, {101.75F, 0, -88}})
    DriveTo(player, point, 30, 3);
  DriveTo(player, {101.75F, 0, -25}, 20, 2);
  StopCar(player);
  EXPECT_TRUE(player.Sees("mission deliver"));
  player.Look("city_delivery_offer");
  player.Tap("قبول سفارش");
  EXPECT_TRUE(Deliveries().HasActiveOrder());
  ASSERT_NE(Find<MissionArrow>(), nullptr) << "the arrow shows the way";
  EXPECT_FALSE(Shown(Deliveries().pickupZone));
  EXPECT_TRUE(Shown(Deliveries().dropoffZone));
  EXPECT_FALSE(Shown(TimedRun().startZone)) << "no timed run during an order";

  for (const Vec3 point : {Vec3{101.75F, 0, 190}, {95, 0, 203}, {-90, 0, 203}, {-98.25F, 0, 215}})
    DriveTo(player, point, 40, 4, 90);
  DriveTo(player, {-100, 0, 250}, 30, 4);
  StopCar(player);
  EXPECT_TRUE(Today("deliver").isCompleted);
  // Exactly the reward of 700: the timed mission of the set is still open, so the day's bonus is
  // not added.
  EXPECT_EQ(Prefs::GetInt("Coins"), 700);
  EXPECT_TRUE(player.Sees("سفارش با موفقیت تحویل شد!"));
  EXPECT_EQ(Find<MissionArrow>(), nullptr);
  EXPECT_FALSE(Shown(Deliveries().pickupZone)) << "the mission is complete";
  EXPECT_FALSE(Shown(Deliveries().dropoffZone));
  EXPECT_TRUE(Shown(TimedRun().startZone)) << "the timed run is offered again";
}

TEST(CityMissions, TheTimedRunOnTheOutskirtsRingIsWonAtSpeed) {
  Player player;
  StoreToday(player, {Entry("time", MissionType::TimeChallenge, 45, 800)});
  Prefs::SetInt("HasLicense", 1);
  player.Open("City2");
  ASSERT_TRUE(player.WaitUntil([] { return Vehicles::ActivePlayer() && DailyTimeChallengeManager::Instance; }));
  player.Wait(1);
  DriveTo(player, {-2.5F, 0, -386}, 30, 3);
  DriveTo(player, {8, 0, -405}, 15, 3);
  DriveTo(player, {56, 0, -405}, 25, 3);
  StopCar(player);
  player.Tap("شروع");
  // Stops the test here if the run did not start, since the drive that follows would prove
  // nothing.
  ASSERT_TRUE(TimedRun().IsChallengeRunning());
  // These points round the corner from the straight along z = -405 to the one along x = 405. From
  // the start at x = 56 to the last point below is about 846 m, so covering it in 45 seconds takes
  // an average near 19 m/s, or 68 km/h.
  for (const Vec3 point :
       {Vec3{240, 0, -405}, {300, 0, -401}, {352, 0, -380}, {382, 0, -350}, {403, 0, -295}, {405, 0, -240}})
    DriveTo(player, point, 100, 5);
  DriveTo(player, {405, 0, 150}, 130, 5);
  EXPECT_TRUE(Today("time").isCompleted) << "in " << TimedRun().timer << " s";
  EXPECT_TRUE(player.Sees("ماموریت تکمیل شد!"));
}

// The four zones on the plain: the pickup 30 m ahead, the drop-off 90 m ahead, the timed run 40 m to the right.
class ZoneMissions : public testing::Test {
 protected:
  // Stores the set before the track is built, and zeroes the coins so that a test can compare the
  // balance with the bare sum of payments.
  void Open(const std::vector<Mission>& missions, bool computerCarAtDropoff = false) {
    StoreToday(player, missions);
    pool.allMissions = missions;  // so that the stored set is one that could have been drawn
    Prefs::SetInt("Coins", 0);
    OpenTestTrack(player, 0, [this, computerCarAtDropoff](const DrivingScene& scene) {
      NewObject("MissionManager").Add<MissionManager>().missionPool = &pool;
      CityMap map;
      map.zones = {{"delivery_pickup", {0, 30}, 5},
                   {"delivery_dropoff", {0, 90}, 5},
                   {"time_start", {40, 30}, 5},
                   {"time_finish", {40, 130}, 5}};
      AddCityMissions(map, scene.screen);
      if (computerCarAtDropoff) BuildComputerCar(NewObject("Traffic", {0, 0.2F, 90}), CarModels()[2], kWhite);
    });
  }
  // The mission manager holds a pointer to this pool. Declared before the player, it is destroyed
  // after it.
  MissionPool pool;
  Player player;
};

TEST_F(ZoneMissions, EachOrderCountsOneAndOnlyThePlayersCarDelivers) {
  // With a target of two, the first delivery must leave the mission open and unpaid. It is also
  // the whole set, so the second one completes the day.
  Open({Entry("deliver", MissionType::DeliverOrder, 2, 500)}, true);
  DriveTo(player, {0, 0, 30}, 20, 2);
  StopCar(player);
  player.Tap("قبول سفارش");
  player.Wait(1);
  EXPECT_TRUE(Deliveries().HasActiveOrder()) << "a computer car standing in the drop-off zone delivers nothing";

  // The computer car stands at (0, 90), so the player passes 6 m to its left; the delivery still
  // counts from there.
  DriveTo(player, {-6, 0, 88}, 25, 2);
  EXPECT_EQ(Today("deliver").progress, 1);
  EXPECT_TRUE(Shown(Deliveries().pickupZone)) << "the next order waits at the pickup";
  EXPECT_EQ(Prefs::GetInt("Coins"), 0);

  DriveTo(player, {-8, 0, 45}, 20, 3);
  DriveTo(player, {0, 0, 30}, 15, 2);
  StopCar(player);
  player.Tap("قبول سفارش");
  DriveTo(player, {-6, 0, 88}, 25, 2);
  EXPECT_TRUE(Today("deliver").isCompleted);
  EXPECT_EQ(Prefs::GetInt("Coins"), 500 + 200) << "paid in the step of the last order, with the day's bonus";
  EXPECT_FALSE(Shown(Deliveries().pickupZone));
}

TEST_F(ZoneMissions, TheTimedRunIsLostWhenTheClockRunsOutAndWonAtTheSecondTry) {
  // The delivery stays open throughout, so winning the run pays 900 with no bonus on top.
  Open({Entry("time", MissionType::TimeChallenge, 45, 900), Entry("deliver", MissionType::DeliverOrder, 1, 100)});
  DriveTo(player, {40, 0, 30}, 20, 2);
  StopCar(player);
  EXPECT_TRUE(player.Sees("در 45 ثانیه خودت رو به نقطه پایان برسون."));
  player.Tap("شروع");
  player.Frames();
  EXPECT_TRUE(player.Sees("00:45 وقت داری"));
  EXPECT_FALSE(Shown(Deliveries().pickupZone)) << "no orders during a run";
  // Called directly because the hidden pickup offers no button: the manager itself has to refuse
  // the order.
  Deliveries().StartOrder();
  EXPECT_FALSE(Deliveries().HasActiveOrder()) << "nor by the accept button";
  player.Look("city_timed_run");
  // Half a second more than the 45 allowed.
  player.Wait(45.5F);
  EXPECT_FALSE(TimedRun().IsChallengeRunning());
  EXPECT_TRUE(player.Sees("ماموریت انجام نشد!"));
  EXPECT_TRUE(Shown(TimedRun().startZone));
  EXPECT_TRUE(Shown(Deliveries().pickupZone));

  // This point is about 13 m from the zone's centre at (40, 30).
  DriveTo(player, {34, 0, 18}, 15, 2);  // out of the start zone and back in
  DriveTo(player, {40, 0, 30}, 15, 2);
  StopCar(player);
  player.Tap("شروع");
  // The timer counts up and starts again from zero, so the lost try takes nothing from the second.
  EXPECT_LT(TimedRun().timer, 0.1F);
  DriveTo(player, {40, 0, 128}, 60, 3);
  EXPECT_TRUE(Today("time").isCompleted);
  EXPECT_EQ(Prefs::GetInt("Coins"), 900);
  EXPECT_TRUE(player.Sees("ماموریت تکمیل شد!"));
  EXPECT_FALSE(Shown(TimedRun().startZone));
}

TEST_F(ZoneMissions, WithoutOpenMissionsTheZonesStayOff) {
  // A set with neither a delivery nor a timed run in it.
  Open({Entry("drive", MissionType::Distance, 1000, 100)});
  EXPECT_FALSE(Shown(Deliveries().pickupZone));
  EXPECT_FALSE(Shown(Deliveries().dropoffZone));
  EXPECT_FALSE(Shown(TimedRun().startZone));
  EXPECT_EQ(Deliveries().descriptionText->text, "ماموریت تحویل فعالی برای امروز وجود ندارد.");
  // Even at the pickup's position no accept button may appear.
  DriveTo(player, {0, 0, 30}, 20, 2);
  EXPECT_FALSE(player.Sees("قبول سفارش"));
}

}  // namespace
}  // namespace Tovra

namespace Tovra {
namespace {

TEST(CityMissionsLook, TheZonesAreOnFromTheStartOfBothCities) {
  for (const char* city : {"City", "City2"}) {
    // A new player for each city, so the second scene does not carry on from the first.
    Player player;
    StoreToday(player, {Entry("deliver", MissionType::DeliverOrder, 1, 700),
                        Entry("time", MissionType::TimeChallenge, 60, 800)});
    player.Open(city);
    player.Wait(2);
    EXPECT_TRUE(Shown(Deliveries().pickupZone)) << city;
    EXPECT_TRUE(Shown(TimedRun().startZone)) << city;
    player.Look(std::string("zones_from_the_start_") + city);
  }
}

}  // namespace
}  // namespace Tovra
