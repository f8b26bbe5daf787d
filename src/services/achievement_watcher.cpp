/*
 * Combines direct event calls with polling coroutines that OnStart launches. Drift, test-drive and
 * driving-test events reach AchievementManager at once, while a customization purchase raises a
 * counter in Prefs that WatchCustomize picks up on its next poll. Speed is sampled from a rigid
 * body that a scene load drops and RecheckReferences looks for again. The rank check downloads the
 * leaderboard and searches it for the stored player name. The last known counts must be read
 * before the polls take their first sample, or old purchases would look new.
 */
#include "services/achievement_watcher.h"

#include "platform/core/json.h"
#include "platform/net/web_request.h"
#include "platform/scene/scenes.h"
#include "platform/storage/prefs.h"
#include "services/game_server.h"
#include "shell/achievement_manager.h"

namespace Tovra {
namespace {

// Shared by the drift run and the customization count, so a change here moves both goals.
constexpr int kRunLength = 10;
constexpr float kSpeedPeriod = 0.2F, kPollPeriod = 2, kFirstRankCheckDelay = 10;
constexpr float kTopSpeedKmh = 180;

// Looks the manager up afresh on each call; it can be null, so callers test it first.
AchievementManager* Registry() { return AchievementManager::Instance; }

}  // namespace

void AchievementWatcher::OnCreate() {
  if (Instance && Instance != this) Log::Info("[AchievementWatcher] نسخه تکراری حذف شد.");
  // A copy that fails to claim the instance stops here and is not kept across scenes.
  if (!ClaimInstance()) return;
  KeepAcrossScenes(object->Root());
  Log::Info("[AchievementWatcher] ✅ شروع به کار کرد.");
}

void AchievementWatcher::OnStart() {
  // The run is stored after each drift, so it goes on after a restart until something ends it.
  consecutiveDriftCount = Prefs::GetInt(kConsecutiveDriftKey);
  lastKnownCustomizeCount = Prefs::GetInt(kCustomizeCountKey);
  customizeFirstDone = Registry() && Registry()->IsUnlocked("customize_car");
  speed180Unlocked = Registry() && Registry()->IsUnlocked("speed_180");
  myPlayerId = Prefs::GetString(kPlayerNameKey);
  lastKnownCarCount = CountUnlockedCars();
  Start(WatchSpeed());
  Start(WatchCustomize());
  Start(WatchCarPurchase());
  Start(CheckLeaderboardRank());
  Start(RecheckReferences());
  Scenes::OnSceneLoaded.Add(this, &AchievementWatcher::OnSceneLoaded);
}

// Fills in just what is still missing, so repeated calls are cheap once the tracker, the body and
// the name are known.
void AchievementWatcher::FindAllReferences() {
  if (!driftTracker) {
    const std::vector<Component*> found = FindByTypeName("DriftTracker");
    if (!found.empty()) {
      driftTracker = found.front();
      carRigidbody = driftTracker->object->GetInParents<RigidBody>();
      Log::Info("[AchievementWatcher] ✅ DriftTracker پیدا شد: " + driftTracker->object->name);
    }
  }
  // Covers a tracker that was found while no rigid body was above it: the body is looked for again
  // on later calls.
  if (driftTracker && !carRigidbody) {
    carRigidbody = driftTracker->object->GetInParents<RigidBody>();
    if (carRigidbody) Log::Info("[AchievementWatcher] ✅ Rigidbody ماشین پیدا شد: " + carRigidbody->object->name);
  }
  if (myPlayerId.empty()) {
    myPlayerId = Prefs::GetString(kPlayerNameKey);
    if (!myPlayerId.empty()) Log::Info("[AchievementWatcher] ✅ player_id: " + myPlayerId);
  }
}

Routine AchievementWatcher::RecheckReferences() {
  while (true) {
    FindAllReferences();
    co_await Seconds(recheckInterval);
  }
}

void AchievementWatcher::OnSceneLoaded(const std::string& scene) {
  Log::Info("[AchievementWatcher] صحنه عوض شد: " + scene + " — رفرنس\u200cها ریست می\u200cشن");
  // Both refs belong to the scene that was left. They are cleared first because FindAllReferences
  // skips a ref that is already set.
  driftTracker = nullptr;
  carRigidbody = nullptr;
  // Entering the garage keeps the run and a pending end of it; loading another scene cancels the
  // wait and sets the stored count to 0.
  if (scene != "Garage") {
    pendingRunEnd.Stop();
    consecutiveDriftCount = 0;
    Prefs::SetInt(kConsecutiveDriftKey, 0);
  }
  FindAllReferences();
}

void AchievementWatcher::OnDriftPerformed() {
  // A new drift within the pause cancels the waiting end, so the run goes on. With driftRunPause
  // at 2, a drift that ends at second 10 and is followed by one at 11.5 takes a count of 4 to 5;
  // with no new drift the count falls to 0 at second 12.
  pendingRunEnd.Stop();
  if (Registry()) {
    Registry()->UnlockAchievement("first_drift");
    Registry()->IncrementCounter("drift_1000", 1);
  }
  // Stays at the largest int instead of overflowing.
  consecutiveDriftCount = SaturatingAdd(consecutiveDriftCount, 1);
  Prefs::SetInt(kConsecutiveDriftKey, consecutiveDriftCount);
  const std::string total = Registry() ? Format("{0}", Registry()->GetCounter("drift_1000")) : "";
  Log::Info(Format("[AchievementWatcher] 🌀 دریفت #{0} متوالی | کل: {1}", consecutiveDriftCount, total));
  if (consecutiveDriftCount >= kRunLength) {
    Log::Info("[AchievementWatcher] 🔥 ۱۰ دریفت متوالی!");
    if (Registry()) Registry()->UnlockAchievement("drift_10_consecutive");
  }
  wasDrifting = true;
}

void AchievementWatcher::OnDriftStopped() {
  // Acts on the first stop after a drift; further stops find wasDrifting false and cannot restart
  // the wait.
  if (wasDrifting && consecutiveDriftCount > 0) {
    pendingRunEnd.Stop();
    if (driftRunPause > 0) {
      pendingRunEnd = Start(EndRunAfterPause());
    } else {
      EndDriftRun();
    }
  }
  wasDrifting = false;
}

Routine AchievementWatcher::EndRunAfterPause() {
  co_await Seconds(driftRunPause);
  // OnDriftStopped clears the flag right after starting this routine, so a true value here means
  // that another drift has begun.
  if (!wasDrifting) EndDriftRun();
}

void AchievementWatcher::EndDriftRun() {
  if (consecutiveDriftCount <= 0) return;
  Log::Info(Format("[AchievementWatcher] ⛔ دریفت متوالی قطع شد (تعداد: {0})", consecutiveDriftCount));
  consecutiveDriftCount = 0;
  Prefs::SetInt(kConsecutiveDriftKey, 0);
}

void AchievementWatcher::OnCustomizeItemBought() {
  // Just the stored counter changes here. WatchCustomize compares it with its last known value and
  // does the unlocking.
  const int count = Prefs::AddInt(kCustomizeCountKey, 1);
  Prefs::Save();
  Log::Info(Format("[AchievementWatcher] 🎨 آیتم کاستومایز خریداری شد — شماره {0}", count));
}

void AchievementWatcher::OnTestDriveStarted() {
  Log::Info("[AchievementWatcher] 🔑 تست ماشین شروع شد");
  if (Registry()) Registry()->UnlockAchievement("test_drive");
}

void AchievementWatcher::OnDrivingTestPassed() {
  Log::Info("[AchievementWatcher] 📄 گواهینامه گرفته شد!");
  if (Registry()) Registry()->UnlockAchievement("driving_license");
}

void AchievementWatcher::OnCarChanged() {
  Log::Info("[AchievementWatcher] 🔄 ماشین عوض شد — شمارنده کاستومایز ریست شد");
  Prefs::SetInt(kCustomizeCountKey, 0);
  Prefs::Save();
  // Must fall to 0 together with the stored counter. With 5 left here and 0 in Prefs,
  // WatchCustomize would pass over the next five purchases.
  lastKnownCustomizeCount = 0;
  customizeFirstDone = Registry() && Registry()->IsUnlocked("customize_car");
}

Routine AchievementWatcher::WatchSpeed() {
  while (true) {
    co_await Seconds(kSpeedPeriod);
    if (!carRigidbody || speed180Unlocked) continue;
    const Object& frame = driftTracker ? *driftTracker->object : *carRigidbody->object;
    // Takes the speed along the local z axis, forward or backward, and turns m/s into km/h. A car
    // going 40 m/s along that axis while sliding 40 m/s sideways counts as 144 km/h, so a slide
    // adds nothing.
    const float kmh = std::abs(frame.DirectionToLocal(carRigidbody->velocity).z) * 3.6F;
    if (kmh < kTopSpeedKmh) continue;
    speed180Unlocked = true;
    Log::Info(Format("[AchievementWatcher] 🚀 سرعت {0:F0} km/h — Achievement سرعت ۱۸۰", kmh));
    if (Registry()) Registry()->UnlockAchievement("speed_180");
  }
}

Routine AchievementWatcher::WatchCustomize() {
  while (true) {
    co_await Seconds(kPollPeriod);
    const int count = Prefs::GetInt(kCustomizeCountKey);
    // A rise from 3 to 5 is handled as two new items in one pass; an unchanged count is skipped.
    if (count <= lastKnownCustomizeCount) continue;
    Log::Info(
        Format("[AchievementWatcher] 🎨 {0} آیتم کاستومایز جدید | کل: {1}", count - lastKnownCustomizeCount, count));
    if (!customizeFirstDone) {
      customizeFirstDone = true;
      if (Registry()) Registry()->UnlockAchievement("customize_car");
    }
    // Compares with >= because several purchases can fall between two polls and take the count
    // from 9 to 11. OnCarChanged resets the count, so the ten items have to be bought without a
    // car change in between.
    if (count >= kRunLength) {
      Log::Info("[AchievementWatcher] 🔧 ۱۰ آیتم کاستومایز!");
      if (Registry()) Registry()->UnlockAchievement("customize_10_items");
    }
    lastKnownCustomizeCount = count;
  }
}

// The market and the car stand count each purchase themselves, and they alone know a bought car from one that
// a new player is given; counting the rise here as well would count every purchase twice and the given cars too.
Routine AchievementWatcher::WatchCarPurchase() {
  while (true) {
    co_await Seconds(kPollPeriod);
    const int count = CountUnlockedCars();
    if (count > lastKnownCarCount) {
      Log::Info(
          Format("[AchievementWatcher] 🚘 {0} ماشین جدید خریداری شد! | کل: {1}", count - lastKnownCarCount, count));
      lastKnownCarCount = count;
    }
  }
}

int AchievementWatcher::CountUnlockedCars() {
  int owned = 0;
  // Each flag adds 0 or 1, from CarUnlocked_1 up to and including CarUnlocked_29.
  for (int index = 1; index <= kLastCarIndex; ++index) owned += Prefs::GetFlag(Format("CarUnlocked_{0}", index));
  return owned;
}

Routine AchievementWatcher::CheckLeaderboardRank() {
  co_await Seconds(kFirstRankCheckDelay);
  while (true) {
    // A name still missing at the first check, after 10 seconds, is read here, but the leaderboard
    // is asked one interval later, at 70 seconds by default.
    if (myPlayerId.empty()) {
      myPlayerId = Prefs::GetString(kPlayerNameKey);
      Log::Info("[AchievementWatcher] ⏳ player_id هنوز پیدا نشده، صبر می\u200cکنم...");
    } else {
      Log::Info("[AchievementWatcher] 📡 در حال بررسی رنک لیدربورد...");
      // Waiting for the fetch keeps two requests from overlapping; the interval counts from the
      // end of the request.
      co_await FetchMyRank();
    }
    co_await Seconds(leaderboardCheckInterval);
  }
}

Routine AchievementWatcher::FetchMyRank() {
  WebRequest request = GameServer::Get(GameServer::Url(GameServer::kLeaderboard));
  co_await request.Finished();
  if (!request->Succeeded()) {
    Log::Warning("[AchievementWatcher] ⚠️ خطا در دریافت لیدربورد: " + request->Error());
    co_return;
  }
  const std::string& body = request->Body();
  // Letters, not bytes: a name in Persian is never cut in the middle of a letter.
  Log::Info("[AchievementWatcher] 📋 پاسخ لیدربورد: " + EncodeUtf8(DecodeUtf8(body).substr(0, 100)) + "...");
  // The name as it is stored now: the player may have renamed since it was first read.
  const std::string storedName = Prefs::GetString(kPlayerNameKey);
  // An empty stored name leaves the earlier one in use.
  if (!storedName.empty()) myPlayerId = storedName;
  const int rank = ParseMyRank(body, myPlayerId);
  Log::Info(Format("[AchievementWatcher] 🏆 رنک من: {0}", rank));
  if (rank != 1) co_return;
  Log::Info("[AchievementWatcher] 🥇 نفر اول لیدربورد!");
  if (Registry()) Registry()->UnlockAchievement("leaderboard_first");
}

int AchievementWatcher::ParseMyRank(std::string_view json, const std::string& playerId) {
  const std::string body = Trim(json);
  // A bare array is wrapped into an object with an "items" field, so both forms of the reply are
  // read by the same code below.
  const std::optional<Json> parsed = Json::Parse(body.starts_with('[') ? "{\"items\":" + body + "}" : body);
  // The first reason that applies is reported, and the parsed value is looked into just when
  // parsing succeeded.
  const char* failure = body.empty()                               ? "empty body"
                        : playerId.empty()                         ? "no player name"
                        : !parsed || !(*parsed)["items"].IsArray() ? "not a leaderboard"
                                                                   : nullptr;
  if (failure) {
    Log::Warning(std::string("[AchievementWatcher] ⚠️ خطا در پارس JSON: ") + failure);
    return -1;
  }
  const Json::Array& rows = (*parsed)["items"].Items();
  for (size_t row = 0; row < rows.size(); ++row) {
    if (rows[row]["player_name"].AsString() != playerId) continue;
    // The order of the rows is taken as the ranking. A name first met at index 1 has rank 2, and
    // later rows with the same name are not looked at.
    const int rank = int(row) + 1;
    Log::Info(Format("[AchievementWatcher] رنک پیدا شد: {0}", rank));
    return rank;
  }
  return -1;
}

}  // namespace Tovra
