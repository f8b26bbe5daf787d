/*
 * Turns a stay in a city scene into a stored result with experience points and coins. Entering a
 * city starts a run with its sums at zero; once the car is found, frames add distance and drift
 * while collision events add crashes. Arriving in the garage settles the run, which writes the
 * DriveRecord keys and pays the reward, and then lets go of the car. The sums live in this
 * component, which outlasts scene changes, so they are still there when the garage is already
 * active.
 */
#include "driving/tovra_driving_result_tracker.h"

#include "platform/physics/rigid_body.h"
#include "platform/scene/scenes.h"
#include "platform/storage/prefs.h"
#include "shell/coin_manager.h"
#include "shell/player_xp_manager.h"

namespace Tovra {
namespace {

constexpr float kSearchInterval = 0.5F;                 // s
constexpr float kLeastMove = 0.01F, kLargestMove = 30;  // m between two frames
constexpr float kLeastDriftSpeed = 0.1F;                // m/s
constexpr float kLeastCrashSpeed = 2.5F;                // m/s
constexpr float kKmhPerMs = 3.6F;

// Before the player's car is placed, a city already holds other drivers' cars, which are never the player's.
CarController* FirstCarOfThePlayer() {
  for (CarController* car : FindAll<CarController>(Search::Shown)) {
    // NPCVehicleController sets externalControl whenever it hands its inputs to a car, which tells
    // traffic from the player here.
    if (!car->externalControl) return car;
  }
  return nullptr;
}

}  // namespace

// Leaves DrivenDistanceKey alone, so a caller that wants no trace of a run deletes that key first;
// the save at the end then covers both.
void DriveRecord::Clear() {
  Prefs::SetInt(PendingKey, 0);
  for (const char* key : {TotalDriftKey, BestDriftTimeKey, CrashCountKey, XPKey, CoinsKey, BonusXPKey}) {
    Prefs::Delete(key);
  }
  Prefs::Save();
}

void TovraDrivingResultTracker::OnCreate() {
  // A later copy leaves before it subscribes, so no scene change or crash is handled twice.
  if (instance && instance != this) return Destroy(object);
  instance = this;
  KeepAcrossScenes(object->Root());
  Scenes::OnActiveSceneChanged.Add(this, &TovraDrivingResultTracker::OnActiveSceneChanged);
  CarController::OnPlayerCollision.Add(this, &TovraDrivingResultTracker::OnPlayerCollision);
  Say("Tracker created in scene " + Scenes::ActiveName());
  // The scene that is already active sends no change event to a tracker created in it, so a run in
  // a city has to be started here.
  if (IsCityScene(Scenes::ActiveName())) StartRun();
}

void TovraDrivingResultTracker::OnDestroy() {
  Scenes::OnActiveSceneChanged.Remove(this);
  CarController::OnPlayerCollision.Remove(this);
  if (instance == this) instance = nullptr;
}

void TovraDrivingResultTracker::OnActiveSceneChanged(const std::string& oldScene, const std::string& newScene) {
  Say("Scene Changed: " + oldScene + " -> " + newScene);
  if (IsCityScene(newScene)) return StartRun();
  // Only the garage settles a run; a scene that is neither city nor garage leaves it open with its
  // sums intact.
  if (newScene == garageSceneName && isTracking) {
    SettleRun();
    StopTracking();
  }
}

void TovraDrivingResultTracker::StartRun() {
  Say("Start Tracking New Driving Run");
  isTracking = true;
  resultSavedForThisRun = false;
  playerCar = nullptr;
  carRb = nullptr;
  crashCount = 0;
  hasLastPosition = false;
  findCarTimer = totalDrivenDistance = bestDriftDuration = driftConfirmTimer = 0;
  totalDriftDistance = currentDriftDuration = 0;
  isDrifting = false;
  FindCar();
}

void TovraDrivingResultTracker::StopTracking() {
  Say("Stop Tracking");
  isTracking = false;
  playerCar = nullptr;
  carRb = nullptr;
  hasLastPosition = isDrifting = false;
}

void TovraDrivingResultTracker::FindCar() {
  // The registered player vehicle wins; the scene search is only the fallback.
  CarController* car = Vehicles::ActivePlayer();
  if (!car) car = FirstCarOfThePlayer();
  if (!car) return Say("No car controller found yet");
  playerCar = car;
  carRb = car->object->Get<RigidBody>();
  if (!carRb) carRb = car->object->GetInChildren<RigidBody>(Search::All);
  // playerCar stays set here while carRb is empty, so OnFrame keeps searching instead of
  // measuring.
  if (!carRb) return Say("Car found without a rigid body: " + car->object->name);
  lastCarPosition = car->object->Position();
  hasLastPosition = true;
  Say("Player car found: " + car->object->name);
}

void TovraDrivingResultTracker::OnFrame() {
  if (!isTracking || !IsCityScene(Scenes::ActiveName())) return;
  // StartRun has already searched once; from then on the search repeats every half second until
  // both car and body are there.
  if (!playerCar || !carRb) {
    findCarTimer += Time::Delta();
    if (findCarTimer >= kSearchInterval) {
      findCarTimer = 0;
      FindCar();
    }
    return;
  }
  MeasureDistance();
  MeasureDrift();
}

void TovraDrivingResultTracker::MeasureDistance() {
  const Vec3 position = playerCar->object->Position();
  if (hasLastPosition) {
    const float moved = Length(position - lastCarPosition);
    // Smaller steps are dropped as jitter and larger ones as jumps, such as a car being placed
    // elsewhere. The last position moves on in either case, so a jump is not counted a frame
    // later.
    if (moved > kLeastMove && moved < kLargestMove) totalDrivenDistance += moved;
  }
  lastCarPosition = position;
  hasLastPosition = true;
}

void TovraDrivingResultTracker::MeasureDrift() {
  const Vec3 velocity = carRb->velocity;
  const float speed = Length(velocity);
  bool drifting = false;
  // A velocity near zero has no usable direction to take an angle from.
  if (speed >= kLeastDriftSpeed) {
    const Object& car = *playerCar->object;
    const Vec3 local = car.DirectionToLocal(velocity);
    // All three limits must hold. With the default values, 20 m/s forward and 3 m/s sideways pass:
    // 72 km/h, 10.8 km/h and about 8.5 degrees. With 2 m/s sideways the angle is only about 5.7
    // degrees, so it is no drift.
    drifting = std::abs(local.z) * kKmhPerMs >= driftMinForwardSpeed &&
               std::abs(local.x) * kKmhPerMs >= driftMinSidewaysSpeed &&
               Angle(velocity, car.Forward()) >= driftMinAngle;
  }
  if (!drifting) return StopCurrentDrift();
  const float seconds = Time::Delta();
  driftConfirmTimer += seconds;
  // Time spent confirming is not credited. With frames of 0.1 s and a limit of 0.15 s, the first
  // frame counts nothing and the second adds its own 0.1 s.
  if (driftConfirmTimer < driftConfirmTime) return;
  isDrifting = true;
  currentDriftDuration += seconds;
  totalDriftDistance += speed * seconds;
  // Kept up to date during the drift, so one that is still going when the run ends counts too.
  bestDriftDuration = std::max(bestDriftDuration, currentDriftDuration);
}

void TovraDrivingResultTracker::StopCurrentDrift() {
  // Reset even when no drift was confirmed, so that short slides do not add up to one.
  driftConfirmTimer = 0;
  if (!isDrifting) return;
  isDrifting = false;
  currentDriftDuration = 0;
}

void TovraDrivingResultTracker::OnPlayerCollision(CarController& car, const Collision& collision) {
  if (!isTracking || !playerCar || playerCar != &car) return;
  // The limit of 2.5 m/s is 9 km/h between the two bodies; lighter touches are not crashes.
  if (Length(collision.relativeVelocity) < kLeastCrashSpeed) return;
  ++crashCount;
  Say(Format("Crash Count: {0}", crashCount));
}

void TovraDrivingResultTracker::SettleRun() {
  // The flag is set as it is tested, so a run is paid at most once until StartRun clears it.
  if (std::exchange(resultSavedForThisRun, true)) return;
  Say(Format("Trying Save Result | Driven: {0} | Drift: {1} | Crash: {2}", totalDrivenDistance, totalDriftDistance,
             crashCount));
  if (totalDrivenDistance < minDrivenDistanceToShowResult && totalDriftDistance <= 0 && crashCount < 1) {
    // A run without activity leaves no record at all, its driven distance included.
    Prefs::Delete(DriveRecord::DrivenDistanceKey);
    DriveRecord::Clear();
    return Say("No driving activity. Result cleared.");
  }
  const int drift = RoundToInt(totalDriftDistance);
  const int best = RoundToInt(bestDriftDuration);
  const int driven = RoundToInt(totalDrivenDistance);
  // Rewards come from the unrounded distance. With the defaults, 126 m of drift gives 12.6, so 13
  // points, and 25.2, so 25 coins; with two crashes or fewer the bonus makes it 28 points.
  int xp = RoundToInt(totalDriftDistance / 10.F * float(xpPer10MeterDrift));
  int coins = RoundToInt(totalDriftDistance / 10.F * float(coinPer10MeterDrift));
  const int bonus = crashCount <= maxCleanCrashCount ? cleanDrivingBonusXP : 0;
  xp = std::max(SaturatingAdd(xp, bonus), 0);
  coins = std::max(coins, 0);

  using namespace DriveRecord;
  Prefs::SetInt(PendingKey, 1);
  Prefs::SetInt(TotalDriftKey, drift);
  Prefs::SetInt(BestDriftTimeKey, best);
  Prefs::SetInt(CrashCountKey, crashCount);
  // XPKey already includes the bonus; BonusXPKey only shows its share and must not be added again.
  Prefs::SetInt(XPKey, xp);
  Prefs::SetInt(CoinsKey, coins);
  Prefs::SetInt(BonusXPKey, bonus);
  Prefs::SetInt(DrivenDistanceKey, driven);
  // Paid before the save, so that points written straight to the store are saved together with the
  // record.
  ApplyRewardsToPlayer(xp, coins);
  Prefs::Save();
  Say(Format("Saved Result => Drift: {0} | Best: {1} | Crash: {2} | XP: {3} | Coins: {4} | Bonus: {5}", drift, best,
             crashCount, xp, coins, bonus));
}

void TovraDrivingResultTracker::ApplyRewardsToPlayer(int xp, int coins) {
  if (xp > 0) {
    if (PlayerXPManager::Instance) {
      PlayerXPManager::Instance->AddXP(xp);
      Say(Format("XP added by PlayerXPManager.AddXP: +{0}", xp));
    } else {
      Prefs::AddInt(PlayerXPManager::kXPKey, xp);
      Say(Format("No experience manager; the points went straight to the store: +{0}", xp));
    }
  }
  if (coins > 0) {
    if (CoinManager::Instance) {
      CoinManager::Instance->AddCoins(coins);
      Say(Format("Coins added by CoinManager.AddCoins: +{0}", coins));
    } else {
      CurrencyManager::AddCoins(coins);
      Say(Format("No coin wallet; the coins went straight to the store: +{0}", coins));
    }
  }
}

void TovraDrivingResultTracker::Say(std::string_view line) const {
  if (showDebugLogs) Log::Info("[TovraDrivingResultTracker] " + std::string(line));
}

}  // namespace Tovra
