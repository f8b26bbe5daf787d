/*
 * Runs the daily delivery: entering the pickup zone offers an order, accepting it opens the
 * dropoff zone with an arrow, and reaching that zone reports one delivery. The flag hasActiveOrder
 * decides which zone is open and which events count. Deliveries and the daily time challenge
 * exclude each other, so starting an order closes the challenge's zones and completing one enables
 * them again. The trigger component at the end forwards the player car's zone crossings to the
 * manager.
 */
#include "missions/daily_deliver_manager.h"

#include "missions/daily_time_challenge_manager.h"
#include "missions/mission_manager.h"

namespace Tovra {
namespace {

bool TimeChallengeRunning() {
  return DailyTimeChallengeManager::Instance && DailyTimeChallengeManager::Instance->challengeRunning;
}

}  // namespace

void DailyDeliverManager::OnCreate() { ClaimInstance(); }

void DailyDeliverManager::OnStart() {
  // An instance that did not become the shared one leaves the panels and buttons alone.
  if (Instance != this) return;
  SetActive(deliverPanel, false);
  SetActive(resultText, false);
  Start(DelayedInit());
  SetupButtons();
}

Routine DailyDeliverManager::DelayedInit() {
  // Waits past the end of the next frame, so that missions added during the first frame are in the
  // list when it is searched.
  co_await NextFrame();
  co_await EndOfFrame();
  InitDeliverMissionFromDailyData();
}

void DailyDeliverManager::SetupButtons() {
  Rewire(acceptButton, this, &DailyDeliverManager::StartOrder);
  Rewire(cancelButton, this, &DailyDeliverManager::CancelOrder);
}

// Looks for the remembered address among the active missions before reading through it, so a
// mission that has left the list gives null. A completed mission also gives null, which makes the
// result mean "still open".
Mission* DailyDeliverManager::CurrentMission() const {
  if (!currentDeliverMission || !MissionManager::Instance) return nullptr;
  for (Mission& mission : MissionManager::Instance->activeMissions) {
    if (&mission == currentDeliverMission) return mission.isCompleted ? nullptr : &mission;
  }
  return nullptr;
}

void DailyDeliverManager::InitDeliverMissionFromDailyData() {
  MissionManager* missions = MissionManager::Instance;
  if (!missions) {
    Log::Warning("⚠️ DailyDeliverManager: MissionManager پیدا نشد، زون\u200cها خاموش.");
    SetZonesActive(false, false);
    return ClearArrow();
  }
  Log::Info(Format("📦 DailyDeliverManager: activeMissions = {0}", missions->activeMissions.size()));
  currentDeliverMission = nullptr;
  for (Mission& mission : missions->activeMissions) {
    Log::Info(Format("   - {0} | Type = {1} | target = {2} | completed = {3}", mission.description,
                     MissionTypeName(mission.type), mission.target, mission.isCompleted));
    // Takes the first open delivery mission; the loop runs on only to log the others.
    if (!currentDeliverMission && mission.type == MissionType::DeliverOrder && !mission.isCompleted)
      currentDeliverMission = &mission;
  }
  if (!currentDeliverMission) {
    Log::Info(
        "ℹ️ هیچ مأموریت DeliverOrder فعالی پیدا نشد، زون\u200cها خاموش "
        "هستند.");
    SetZonesActive(false, false);
    ClearArrow();
    return SetText(descriptionText, "ماموریت تحویل فعالی برای امروز وجود ندارد.");
  }
  Log::Info(Format("✅ مأموریت DeliverOrder لود شد: '{0}' | target = {1}", currentDeliverMission->description,
                   currentDeliverMission->target));
  SetText(descriptionText, currentDeliverMission->description);
  // The pickup zone stays shut if a time challenge is already running at this point.
  SetZonesActive(!TimeChallengeRunning(), false);
  ClearArrow();
}

void DailyDeliverManager::SetZonesActive(bool pickupActive, bool dropoffActive) {
  if (!pickupZone) Log::Error("❌ Deliver: pickupZone ست نشده!");
  if (!dropoffZone) Log::Error("❌ Deliver: dropoffZone ست نشده!");
  SetActive(pickupZone, pickupActive);
  SetActive(dropoffZone, dropoffActive);
  Log::Info(Format("🔁 Deliver SetZonesActive → Pickup = {0}, Dropoff = {1}", pickupActive, dropoffActive));
}

void DailyDeliverManager::ClearArrow() {
  if (activeArrow) Destroy(activeArrow->object);
  activeArrow = nullptr;
}

// Entering only offers the order by showing the panel; StartOrder, wired to the accept button,
// begins it. Nothing is offered without an open mission, during a time challenge or while an order
// is under way.
void DailyDeliverManager::OnEnterPickupZone(Object* /*car*/) {
  if (!CurrentMission())
    return Log::Info("ℹ️ Deliver: مأموریت فعال وجود ندارد یا کامل شده.");
  if (TimeChallengeRunning())
    return Log::Info("ℹ️ Deliver: چالش زمانی در حال اجراست، تحویل غیرفعاله.");
  if (hasActiveOrder)
    return Log::Info(
        "ℹ️ Deliver: سفارش در حال انجام است، دوباره از Pickup شروع نکن.");
  if (!deliverPanel) return Log::Error("❌ Deliver: deliverPanel ست نشده!");
  Log::Info("✅ ماشین وارد PickupZone شد، پنل تایید Deliver نمایش داده می\u200cشود.");
  SetActive(deliverPanel, true);
}

void DailyDeliverManager::OnExitPickupZone(Object* /*car*/) {
  // With an order under way the panel was already closed by StartOrder.
  if (hasActiveOrder || !deliverPanel) return;
  Log::Info("ℹ️ ماشین از PickupZone خارج شد، پنل بسته می\u200cشود.");
  SetActive(deliverPanel, false);
}

void DailyDeliverManager::StartOrder() {
  if (hasActiveOrder)
    return Log::Warning("⚠️ StartOrder در حالی صدا زده شد که hasActiveOrder=true است!");
  // Checked again here because the mission or the time challenge may have changed while the panel
  // was open.
  if (!CurrentMission()) {
    Log::Warning("⚠️ StartOrder: مأموریت DeliverOrder فعال وجود ندارد.");
    return SetActive(deliverPanel, false);
  }
  if (TimeChallengeRunning()) {
    Log::Warning(
        "⚠️ نمی\u200cتوان Deliver را شروع کرد چون TimeChallenge در حال اجراست.");
    return SetActive(deliverPanel, false);
  }
  // Set before the zones switch, so that a car already standing in the dropoff zone is recognised
  // as delivering.
  hasActiveOrder = true;
  SetActive(deliverPanel, false);
  SetZonesActive(false, true);
  SpawnArrowToDropoff();
  if (DailyTimeChallengeManager* time = DailyTimeChallengeManager::Instance) {
    time->SetZonesActive(false, false);
    time->ClearArrow();
  }
  Log::Info("📦 سفارش Deliver شروع شد. به نقطه Dropoff برو.");
}

void DailyDeliverManager::CancelOrder() {
  SetActive(deliverPanel, false);
  Log::Info("❌ کاربر سفارش Deliver را لغو کرد.");
  // An order already under way is not ended here, so its arrow must stay.
  if (!hasActiveOrder) ClearArrow();
}

void DailyDeliverManager::SpawnArrowToDropoff() {
  if (!arrowTemplate || !dropoffZone) {
    // Without a template or a target the result is not kept, and an arrow already shown is left in
    // place.
    ZoneMissions::PlaceArrow(
        arrowTemplate, dropoffZone, "DailyDeliverManager",
        "⚠️ DailyDeliverManager: dropoffZone تنظیم نشده، فلش هدفی ندارد!", "");
    return;
  }
  // The previous arrow is destroyed first, or its reference would be overwritten and it would
  // remain in the scene.
  ClearArrow();
  activeArrow = ZoneMissions::PlaceArrow(
      arrowTemplate, dropoffZone, "DailyDeliverManager", "",
      "⚠️ DailyDeliverManager: ماشین بازیکن پیدا نشد، فلش ساخته نمی\u200cشود.");
}

void DailyDeliverManager::OnEnterDropoffZone(Object* /*car*/) {
  if (hasActiveOrder) return CompleteOrder();
  Log::Info("ℹ️ ماشین وارد DropoffZone شد، ولی سفارشی در حال انجام نیست.");
}

void DailyDeliverManager::CompleteOrder() {
  // Cleared before progress is reported, so entering the zone again cannot deliver the same order
  // twice.
  hasActiveOrder = false;
  Log::Info("✅ سفارش با موفقیت تحویل شد! گزارش به سیستم مأموریت\u200cها...");
  ClearArrow();
  EventManager::ReportProgress(MissionType::DeliverOrder, 1);
  if (resultText) {
    // Stops the timer of an earlier delivery, which would otherwise hide the new message before
    // its three seconds are up.
    hideRoutine.Stop();
    SetText(resultText, "سفارش با موفقیت تحویل شد!", kYellow);
    SetActive(resultText, true);
    hideRoutine = Start(ZoneMissions::HideResultAfterDelay(resultText, 3));
  }
  // Searches by type instead of calling CurrentMission, which gives null for a completed mission
  // and so could not tell "finished" from "absent". The search follows the report, so that it sees
  // progress already counted.
  const Mission* first = nullptr;
  if (MissionManager::Instance) {
    for (const Mission& mission : MissionManager::Instance->activeMissions) {
      if (mission.type == MissionType::DeliverOrder) {
        first = &mission;
        break;
      }
    }
  }
  if (first && first->isCompleted) {
    Log::Info("🎉 همه سفارش\u200cهای ماموریت امروز تحویل شده\u200cاند. زون\u200cها خاموش می\u200cشوند.");
    SetZonesActive(false, false);
  } else {
    Log::Info("ℹ️ می\u200cتوانی سفارش بعدی را از Pickup بگیری.");
    SetZonesActive(true, false);
  }
  if (DailyTimeChallengeManager::Instance) DailyTimeChallengeManager::Instance->SetTimeZonesEnabled(true);
}

// Restores the zones to match the order's state: an order under way gets the dropoff zone and a
// new arrow, an open mission without an order gets the pickup zone. Disabling closes both but
// keeps hasActiveOrder, so enabling again resumes the delivery.
void DailyDeliverManager::SetDeliverZonesEnabled(bool enabled) {
  const bool open = CurrentMission() != nullptr;
  if (enabled && open && hasActiveOrder) {
    SetZonesActive(false, true);
    SpawnArrowToDropoff();
  } else if (enabled && open) {
    SetZonesActive(true, false);
    ClearArrow();
  } else {
    SetZonesActive(false, false);
    ClearArrow();
  }
}

void DeliverZone::OnTriggerEnter(Collider& other) {
  // Colliders that yield no player car are ignored.
  CarController* car = ZoneMissions::PlayerCarOf(other);
  if (!car) return;
  DailyDeliverManager* manager = DailyDeliverManager::Instance;
  if (!manager) return Log::Warning("⚠️ DeliverZone: DailyDeliverManager در صحنه پیدا نشد!");
  if (zoneType == ZoneType::Dropoff) {
    manager->OnEnterDropoffZone(car->object);
  } else {
    manager->OnEnterPickupZone(car->object);
  }
}

void DeliverZone::OnTriggerExit(Collider& other) {
  CarController* car = ZoneMissions::PlayerCarOf(other);
  // Leaving matters only for the pickup zone, where it closes the offer; a delivery is completed
  // on entering the dropoff.
  if (car && zoneType == ZoneType::Pickup && DailyDeliverManager::Instance)
    DailyDeliverManager::Instance->OnExitPickupZone(car->object);
}

}  // namespace Tovra
