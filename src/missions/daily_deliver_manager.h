// Delivery orders for the day's open delivery mission: take an order in the pickup zone, follow the arrow to the
// drop-off zone, and each order delivered counts one towards the mission. Orders are not stored.
#pragma once

#include "missions/mission.h"
#include "missions/mission_arrow.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"

namespace Tovra {

class DailyDeliverManager : public Singleton<DailyDeliverManager> {
 public:
  Template arrowTemplate;
  Ref<MissionArrow> activeArrow;
  Ref<Object> deliverPanel;
  Ref<Label> descriptionText;
  Ref<Button> acceptButton, cancelButton;
  Ref<Label> resultText;
  Ref<Object> pickupZone, dropoffZone;
  // The mission manager's own record; read through CurrentMission, which forgets it once the list is redrawn.
  Mission* currentDeliverMission = nullptr;
  bool hasActiveOrder = false;

  bool HasActiveOrder() const { return hasActiveOrder; }
  // Today's open delivery mission, if it is still in the mission manager's list and not completed.
  Mission* CurrentMission() const;

  void StartOrder();
  void CancelOrder();
  void OnEnterPickupZone(Object* car);
  void OnExitPickupZone(Object* car);
  void OnEnterDropoffZone(Object* car);
  void SetDeliverZonesEnabled(bool enabled);
  void SetZonesActive(bool pickupActive, bool dropoffActive);
  void ClearArrow();
  void InitDeliverMissionFromDailyData();

  void OnCreate() override;
  void OnStart() override;

 private:
  Routine DelayedInit();
  void SetupButtons();
  void SpawnArrowToDropoff();
  void CompleteOrder();

  RoutineHandle hideRoutine;
};

class DeliverZone : public Component {
 public:
  enum class ZoneType { Pickup = 0, Dropoff = 1 };
  ZoneType zoneType = ZoneType::Pickup;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace Tovra
