/*
 * Steps the driving test through its stages and stores the licence at the end. AutoBindAndStart
 * finds the car before StartTest; checkpoint hits then advance the index, and after the last one
 * OnFrame's parking checks carry the test through the box and the bay. Stage decides what counts,
 * and speed and parking are looked at only in the three running stages. Fail and Pass both leave
 * those stages before starting their delayed scene load, so OnFrame cannot end the test twice
 * during the wait.
 */
#include "missions/driving_test_manager.h"

#include "platform/scene/scenes.h"
#include "platform/storage/prefs.h"
#include "services/achievement_watcher.h"

namespace Tovra::DrivingTest {
namespace {

// 100 tries with 0.1 s after each miss give up on the car after about 10 s.
constexpr int kBindAttempts = 100;
constexpr float kBindPause = 0.1F, kLicenseEffectDelay = 3, kRestartDelay = 2, kGarageDelay = 3;

bool HasLicense() { return Prefs::GetInt(DrivingTestManager::kLicenseKey) == 1; }

}  // namespace

void DrivingTestManager::OnCreate() {
  if (!instance) instance = this;
  Start(UpdateLicenseEffect());
}

// The licence is read after the wait, so one stored during those 3 s counts too.
Routine DrivingTestManager::UpdateLicenseEffect() {
  co_await Seconds(kLicenseEffectDelay);
  SetActive(blockObject.Get(), !HasLicense());
}

Routine DrivingTestManager::AutoBindAndStart() {
  for (int attempt = 0; attempt < kBindAttempts && !playerCar; ++attempt) {
    playerCar = Find<CarController>();
    if (!playerCar) co_await Seconds(kBindPause);
  }
  if (!playerCar) {
    Log::Error("DrivingTestManager: ماشین پیدا نشد!");
    co_return;
  }
  if (!ui) ui = Find<DrivingTestUI>();
  if (!parkingZone) parkingZone = Find<ParkingBoxZone>();
  if (!doubleParkingZone) doubleParkingZone = Find<DoubleParkingZone>();
  StartTest();
}

void DrivingTestManager::StartTest() {
  Stage = TestStage::Checkpoints;
  currentCheckpointIndex = 0;
  RefreshCheckpoints();
  ShowInfo("آزمون شروع شد. چک\u200cپوینت\u200cها را دنبال کنید.");
}

// Shows the current checkpoint alone; an index past the end, such as 4 with four checkpoints,
// hides them all.
void DrivingTestManager::RefreshCheckpoints() {
  for (size_t i = 0; i < checkpoints.size(); ++i) SetActive(checkpoints[i].Get(), int(i) == currentCheckpointIndex);
}

void DrivingTestManager::OnCheckpointReached(Object* cp) {
  // A failed test waits for its reload: a gate crossed meanwhile would hide the reason.
  if (Stage == TestStage::None) return;
  // The range test comes first because it guards the indexing. Comparing objects means that a gate
  // crossed out of order or a second time is ignored.
  if (currentCheckpointIndex < 0 || currentCheckpointIndex >= int(checkpoints.size()) ||
      checkpoints[size_t(currentCheckpointIndex)].Get() != cp) {
    return;
  }
  ++currentCheckpointIndex;
  if (currentCheckpointIndex < int(checkpoints.size())) {
    ShowInfo("چک\u200cپوینت ثبت شد. بعدی...");
    RefreshCheckpoints();
  } else if (Stage == TestStage::Checkpoints) {
    SetStageFromTrigger(TestStage::ParkingBox);
  }
}

void DrivingTestManager::SetStageFromTrigger(TestStage newStage) {
  Stage = newStage;
  // Standing time from one parking zone must not count in the next.
  parkingTimer = 0;
  RefreshCheckpoints();
  if (newStage == TestStage::ParkingBox) ShowInfo("وارد محدوده پارک باکس شوید.");
  if (newStage == TestStage::DoubleParking) ShowInfo("حالا به سمت محدوده پارک دوبل بروید.");
}

void DrivingTestManager::OnFrame() {
  const bool running =
      Stage == TestStage::Checkpoints || Stage == TestStage::ParkingBox || Stage == TestStage::DoubleParking;
  if (!running || !playerCar) return;
  if (playerCar->speed > maxSpeedKmh) return Fail("سرعت غیرمجاز! آزمون رد شد.");
  HandleParkingLogic();
}

void DrivingTestManager::HandleParkingLogic() {
  // Each zone counts only in its own stage. Driving out midway resets the timer below, so the stop
  // has to be made in one go.
  if (parkingZone && parkingZone->IsCarInside() && Stage == TestStage::ParkingBox) {
    ProcessParking(parkingZone->IsAngleOk(angleToleranceDeg), TestStage::DoubleParking);
  } else if (doubleParkingZone && doubleParkingZone->IsCarInside() && Stage == TestStage::DoubleParking) {
    ProcessParking(doubleParkingZone->IsParkAligned(angleToleranceDeg), TestStage::Finished);
  } else {
    if (ui) ui->SetParkingSlider(false, 0);
    parkingTimer = 0;
  }
}

void DrivingTestManager::ProcessParking(bool angleOk, TestStage nextStage) {
  if (!ui) return;
  if (!angleOk) {
    // A wrong heading ends this frame's parking step.
    ui->SetParkingSlider(false, 0);
    ui->ShowInfo("ماشین را صاف کنید.");
    parkingTimer = 0;
    return;
  }
  // The slider takes the share of the required stop: 2 s of 5 give 0.4.
  ui->SetParkingSlider(true, parkingTimer / requiredStopSeconds);
  if (playerCar->speed > stopSpeedKmh) {
    parkingTimer = 0;
    ui->ShowInfo("برای محاسبه زمان، کاملاً متوقف شوید.");
    return;
  }
  parkingTimer += Time::Delta();
  if (parkingTimer < requiredStopSeconds) return;
  ui->SetParkingSlider(false, 0);
  parkingTimer = 0;
  if (nextStage == TestStage::Finished) return Pass();
  ++currentCheckpointIndex;
  SetStageFromTrigger(nextStage);
  ui->ShowInfo("پارک موفق! به مسیر ادامه دهید.");
  RefreshCheckpoints();
}

void DrivingTestManager::Fail(const std::string& reason) {
  // Left at a running stage, a car still over the limit would fail again on the next frame and
  // start another reload.
  Stage = TestStage::None;
  if (ui) {
    ui->ShowInfo(reason);
    ui->SetParkingSlider(false, 0);
  }
  Start(RestartScene());
}

void DrivingTestManager::Pass() {
  Stage = TestStage::Finished;
  // Stored and saved before the delayed switch to the garage, so the licence does not depend on
  // that load.
  Prefs::SetInt(kLicenseKey, 1);
  Prefs::Save();
  ShowInfo("تبریک! شما قبول شدید.");
  Log::Info("[DrivingTestManager] 📄 آزمون پاس شد!");
  if (AchievementWatcher::Instance) AchievementWatcher::Instance->OnDrivingTestPassed();
  Start(UpdateLicenseEffect());
  Start(GoToGarageScene());
}

Routine DrivingTestManager::RestartScene() {
  co_await Seconds(kRestartDelay);
  Scenes::Load(Scenes::ActiveName());
}

Routine DrivingTestManager::GoToGarageScene() {
  co_await Seconds(kGarageDelay);
  Scenes::Load("Garage");
}

}  // namespace Tovra::DrivingTest
