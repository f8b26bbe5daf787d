#include "driving/modes/infinite_road_manager.h"
#include "driving/modes/player_health_manager.h"
#include "driving/modes/road_pickups.h"
#include "platform/storage/prefs.h"
#include "shell/coin_manager.h"
#include "shell/player_xp_manager.h"
#include "support/test_track.h"

namespace Tovra {
namespace {

// Keeps the car in the middle lane at that speed, for that many seconds of game time or until `done`.
bool DriveAlongRoad(Player& player, float kmh, float seconds, const std::function<bool()>& done = {}) {
  const double until = Time::Now() + seconds;
  return player.WaitUntil(
      [&] {
        const Vec3 at = Vehicles::ActivePlayer()->object->Position();
        SteerToward(player, {0, 0, at.z + 40}, kmh);
        return (done && done()) || Time::Now() >= until;
      },
      seconds + 30);
}

TEST(EndlessRoad, CollectsLosesAndReturnsToAGarageAtNormalTime) {
  Player player;
  player.OpenGarage();
  const int coinsBefore = Prefs::GetInt("Coins"), diamondsBefore = Prefs::GetInt("Player_Diamonds");
  player.GoTo("جادهٔ بی\u200cپایان", "EndlessRoad");
  PlayerHealthManager* health = Find<PlayerHealthManager>();
  ASSERT_NE(health, nullptr);
  EXPECT_EQ(Find<InfiniteRoadManager>()->activeChunks.size(), 3U);
  player.Look("endless_road");

  ASSERT_TRUE(DriveAlongRoad(player, 90, 240, [&] { return health->currentHealth == 0; }));
  EXPECT_EQ(health->currentHealth, 0);
  EXPECT_EQ(Time::Scale(), 0.F);
  EXPECT_TRUE(player.Sees("بازی تمام شد"));
  EXPECT_GT(Prefs::GetInt("Coins") + Prefs::GetInt("Player_Diamonds"), coinsBefore + diamondsBefore);
  EXPECT_GE(player.Logged("OnPlayerPassedChunk"), 1);
  player.Look("endless_game_over");
  player.Tap("گاراژ");
  player.WaitForScene("Garage");
  EXPECT_EQ(Time::Scale(), 1.F);
}

// Time stands still behind the game-over card, and the last hit's flash and shake still come to their end.
TEST(EndlessRoad, TheLastHitLeavesTheCardUntintedAndTheCameraAtRest) {
  Player player;
  player.Open("EndlessRoad");
  PlayerHealthManager& health = *Find<PlayerHealthManager>();
  Object& camera = *health.cameraTransform;
  const Vec3 rest = camera.LocalPosition();
  ASSERT_TRUE(DriveAlongRoad(player, 90, 240, [&] { return health.currentHealth == 0; }));
  ASSERT_EQ(Time::Scale(), 0.F);
  player.Wait(1);
  EXPECT_TRUE(player.Sees("بازی تمام شد"));
  EXPECT_FALSE(health.hitOverlayImage->object->IsShown());
  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_EQ(camera.LocalPosition(), rest) << frame;
    player.Frames(1);
  }
}

// The car rolls on behind the loading panel once a button lets time run again; what it picks up then is not paid, so
// that the garage shows the coins that the game-over card showed.
TEST(EndlessRoad, TheGarageShowsTheCoinsThatTheGameOverCardShowed) {
  Player player;
  player.OpenGarage();
  player.GoTo("جادهٔ بی\u200cپایان", "EndlessRoad");
  PlayerHealthManager& health = *Find<PlayerHealthManager>();
  ASSERT_TRUE(DriveAlongRoad(player, 90, 240, [&] { return health.currentHealth == 0; }));
  ASSERT_TRUE(player.Sees("بازی تمام شد"));
  const int coins = Prefs::GetInt("Coins");
  const std::string shown = CoinManager::Instance->coinText->text;
  EXPECT_EQ(shown, Format("{0:N0}", coins));

  // The car coasts on, and a coin lies in its way.
  const CarController& car = *Vehicles::ActivePlayer();
  Instantiate(Find<InfiniteRoadManager>()->coinTemplate, car.object->Position() + car.object->Forward() * 25.F,
              kNoRotation);
  player.Tap("گاراژ");
  player.WaitForScene("Garage");
  EXPECT_EQ(CoinManager::Instance->coinText->text, shown);
  EXPECT_EQ(Format("{0:N0}", Prefs::GetInt("Coins")), shown);
}

TEST(EndlessRoad, PickupsPaidStraightIntoTheStoreStopAtTheLargestAmount) {
  Player player;
  player.Stage([] { NewObject("Health").Add<PlayerHealthManager>(); });
  ASSERT_EQ(CoinManager::Instance, nullptr);
  ASSERT_EQ(PlayerXPManager::Instance, nullptr);
  constexpr int kMost = std::numeric_limits<int>::max();
  Prefs::SetInt("Coins", kMost - 1);
  Prefs::SetInt("Player_Diamonds", kMost);
  PlayerHealthManager& health = *Find<PlayerHealthManager>();
  health.CollectItem("coin", 5);
  health.CollectItem("diamond", 1);
  EXPECT_EQ(Prefs::GetInt("Coins"), kMost);
  EXPECT_EQ(Prefs::GetInt("Player_Diamonds"), kMost);
}

TEST(EndlessRoad, RetryRestoresTimeAndLaysANewRoad) {
  Player player;
  player.Open("EndlessRoad");
  const Ref<PlayerHealthManager> first = Find<PlayerHealthManager>();
  first->TakeDamage(4, kZero);
  EXPECT_EQ(Time::Scale(), 1.F);
  first->TakeDamage(1, kZero);  // the hit and then, at once, the end
  EXPECT_EQ(Time::Scale(), 0.F);
  EXPECT_TRUE(player.Sees("جونت تموم شد!"));
  player.Tap("دوباره");
  ASSERT_TRUE(player.WaitUntil([&] { return !first && Find<PlayerHealthManager>(); }));
  player.Frames(3);
  EXPECT_EQ(Time::Scale(), 1.F);
  EXPECT_EQ(Find<PlayerHealthManager>()->currentHealth, 5);
}

TEST(EndlessRoad, KeepsThreePiecesThenFourAndHoldsTheCarFiveMetresBehindItsBest) {
  Player player;
  player.Open("EndlessRoad");
  Destroy(Find<PlayerHealthManager>()->object);
  auto& road = *Find<InfiniteRoadManager>();
  EXPECT_EQ(road.activeChunks.size(), 3U);
  std::vector<size_t> sizes;
  ASSERT_TRUE(DriveAlongRoad(player, 70, 60, [&] {
    const int passed = player.Logged("OnPlayerPassedChunk()");
    if (passed > int(sizes.size())) sizes.push_back(road.activeChunks.size());
    return sizes.size() >= 2;
  }));
  EXPECT_THAT(sizes, testing::ElementsAre(4U, 4U));

  // Put back 12 m along the road: it is held 5 m behind the farthest point, and its backward speed is gone.
  StopCar(player);
  CarController& car = *Vehicles::ActivePlayer();
  const Vec3 best = car.object->Position();
  car.object->SetPosition(best - Vec3(0, 0, 12));
  car.Body()->velocity = {0, 0, -6};
  player.Frames(2);
  EXPECT_NEAR(car.object->Position().z, best.z - 5, 0.3F);
  EXPECT_GT(car.Body()->velocity.z, -0.5F);
}

TEST(EndlessRoad, ChancesAboveAHundredAreScaledAndLeaveNoPointEmpty) {
  Player player;
  player.Open("EndlessRoad");
  auto& road = *Find<InfiniteRoadManager>();
  road.diamondChance = road.coinChance = road.obstacleChance = 50;
  road.emptyChunkChance = 0;
  road.maxActiveChunks = 1000;
  const size_t before = road.activeChunks.size();
  for (int i = 0; i < 60; ++i) road.SpawnNextChunk();
  int coins = 0, diamonds = 0, obstacles = 0;
  for (size_t i = before; i < road.activeChunks.size(); ++i) {
    const Object& piece = *road.activeChunks[i]->object;
    for (const PickupItem* item : piece.GetAllInChildren<PickupItem>())
      ++(item->itemType == ItemType::Coin ? coins : diamonds);
    obstacles += int(piece.GetAllInChildren<ObstacleHit>().size());
  }
  EXPECT_EQ(coins + diamonds + obstacles, 60 * 6);
  for (const int count : {coins, diamonds, obstacles}) EXPECT_NEAR(count, 120, 30);
}

TEST(EndlessRoad, TwentyKilometresKeepLivePiecesAndTheWorldBounded) {
  Player player;
  player.Open("EndlessRoad");
  Destroy(Find<PlayerHealthManager>()->object);  // nothing is lost, so the run goes on
  auto& road = *Find<InfiniteRoadManager>();
  CarController& car = *Vehicles::ActivePlayer();
  float travelled = 0;
  Vec3 last = car.object->Position(), lastShift = road.worldShift;
  size_t mostPieces = 0, mostColliders = 0;
  size_t collidersAfterFirstKilometre = 0;
  ASSERT_TRUE(DriveAlongRoad(player, 160, 900, [&] {
    const Vec3 now = car.object->Position();
    travelled += (now.z - last.z) - (road.worldShift.z - lastShift.z);
    last = now;
    lastShift = road.worldShift;
    mostPieces = std::max(mostPieces, road.activeChunks.size());
    const size_t colliders = FindAll<Collider>(Search::All).size();
    if (travelled > 1000) {
      if (collidersAfterFirstKilometre == 0) collidersAfterFirstKilometre = colliders;
      mostColliders = std::max(mostColliders, colliders);
    }
    return travelled > 20000;
  }));
  EXPECT_GT(travelled, 20000);
  EXPECT_LE(mostPieces, size_t(road.maxActiveChunks) + 1);
  // Items come and go with their pieces; a level world holds about as many colliders at 20 km as at 1 km.
  EXPECT_LT(mostColliders, collidersAfterFirstKilometre + 40);
  // The car is never far from the origin, where coordinates are exact to well under a millimetre.
  EXPECT_LT(Length(car.object->Position()), road.recenterDistance + 100);
  EXPECT_LT(road.worldShift.z, -15000);
  EXPECT_LT(std::abs(car.object->Position().x), 4.F);
}

}  // namespace
}  // namespace Tovra
