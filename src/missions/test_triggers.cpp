#include "missions/test_triggers.h"

#include "missions/mission_arrow.h"
#include "platform/storage/prefs.h"

namespace Tovra::DrivingTest {

using ZoneMissions::IsAnyCar;

namespace {

// The licence gate switches the test off for a licensed player, whose yard is then a practice ground: the markers
// reach only a manager that runs.
DrivingTestManager* RunningTest() {
  DrivingTestManager* manager = DrivingTestManager::Instance();
  return manager && manager->IsActive() ? manager : nullptr;
}

}  // namespace

void DrivingCheckpoint::OnTriggerEnter(Collider& other) {
  if (DrivingTestManager* manager = RunningTest(); manager && IsAnyCar(other)) manager->OnCheckpointReached(object);
}

void DrivingStageTrigger::OnTriggerEnter(Collider& other) {
  if (DrivingTestManager* manager = RunningTest(); manager && IsAnyCar(other)) manager->SetStageFromTrigger(stage);
}

void StartTestTrigger::OnTriggerEnter(Collider& other) {
  if (!IsAnyCar(other)) return;
  if (DrivingTestManager* manager = RunningTest()) manager->StartTest();
  SetActive(object, false);
}

void TestCollisionReporter::OnCollision(const Collision& collision) {
  if (!collision.other || collision.other->IsWithin(*object) || object->IsWithin(*collision.other)) return;
  if (const auto* collider = collision.other->Get<Collider>(); collider && collider->isTrigger) return;
  if (Length(collision.relativeVelocity) < kLeastKnock) return;
  if (Prefs::GetInt(DrivingTestManager::kLicenseKey) == 1 || !DrivingTestManager::Instance()) return;
  DrivingTestManager::Instance()->Fail("تصادف کردید! آزمون متوقف شد.");
}

}  // namespace Tovra::DrivingTest
