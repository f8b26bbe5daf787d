#include "missions/test_triggers.h"

#include "missions/mission_arrow.h"
#include "platform/storage/prefs.h"

namespace Tovra::DrivingTest {

using ZoneMissions::IsAnyCar;

void DrivingCheckpoint::OnTriggerEnter(Collider& other) {
  if (IsAnyCar(other) && DrivingTestManager::Instance()) DrivingTestManager::Instance()->OnCheckpointReached(object);
}

void DrivingStageTrigger::OnTriggerEnter(Collider& other) {
  if (IsAnyCar(other) && DrivingTestManager::Instance()) DrivingTestManager::Instance()->SetStageFromTrigger(stage);
}

void StartTestTrigger::OnTriggerEnter(Collider& other) {
  if (!IsAnyCar(other)) return;
  if (DrivingTestManager::Instance()) DrivingTestManager::Instance()->StartTest();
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
