#include "missions/license_gates.h"

#include <numbers>

#include "platform/storage/prefs.h"

namespace Tovra {
namespace {

bool HasLicense() { return Prefs::GetInt(DrivingTest::DrivingTestManager::kLicenseKey) == 1; }

}  // namespace

void CheckLicenseGarage::UpdateLicenseEffect() { SetActive(blockObject.Get(), !HasLicense()); }

void CheckLicense::UpdateLicenseEffect() {
  SetActive(blockObject.Get(), !HasLicense());
  if (DrivingTestManager_) DrivingTestManager_->SetEnabled(!HasLicense());
}

void LicenseSystem::GivePlayerLicense() {
  Prefs::SetInt(DrivingTest::DrivingTestManager::kLicenseKey, 1);
  Prefs::Save();
  Log::Info("گواهینامه فعال شد");
}

void DrivingTest::LicenseResetter::ResetLicense() {
  Prefs::Delete(DrivingTestManager::kLicenseKey);
  Log::Info("وضعیت گواهینامه ریست شد.");
}

bool DoubleParkingZone::IsParkAligned(float angleTolerance) const {
  const Object* player = FindWithTag("Player");
  if (!player || !zoneCollider) return false;
  const Vec3 half = zoneCollider->size / 2.F;
  // The bounds of a box that may be turned, as the world's axes see them.
  const glm::mat3 turn = glm::mat3_cast(object->Rotation());
  Vec3 extent{0};
  for (int axis = 0; axis < 3; ++axis) extent += glm::abs(turn[axis]) * half[axis];
  const Vec3 offset = glm::abs(player->Position() - object->ToWorld(zoneCollider->center));
  if (offset.x > extent.x || offset.y > extent.y || offset.z > extent.z) return false;
  // In double precision, so that the edges of the tolerance do not depend on rounding.
  const double cosine = std::min(1.0, std::abs(double(glm::dot(object->Rotation(), player->Rotation()))));
  const double angle = 2 * std::acos(cosine) * 180 / std::numbers::pi;
  constexpr double kRounding = 1e-4;  // degrees
  return angle <= angleTolerance + kRounding || std::abs(angle - 180) <= angleTolerance + kRounding;
}

}  // namespace Tovra
