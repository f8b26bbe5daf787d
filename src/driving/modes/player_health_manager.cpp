#include "driving/modes/player_health_manager.h"

#include "driving/modes/road_pickups.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/storage/prefs.h"
#include "shell/coin_manager.h"
#include "shell/player_xp_manager.h"

namespace Tovra {
namespace {

constexpr float kPopUpSeconds = 1.2F;

}  // namespace

void PlayerHealthManager::OnStart() {
  currentHealth = maxHealth;
  if (healthSlider) {
    healthSlider->maxValue = float(maxHealth);
    healthSlider->SetValueSilently(float(currentHealth));
  }
  SetActive(gameOverPanel.Get(), false);
  SetActive(hitOverlayImage.Get(), false);
  if (!cameraTransform) {
    if (Camera* main = Camera::Main()) cameraTransform = main->object;
  }
}

void PlayerHealthManager::TakeDamage(int amount, Vec3 hitPosition) {
  // After the end a stray hit must not stop time again once a button has let it run.
  if (stoppedTime) return;
  currentHealth = std::max(currentHealth - amount, 0);
  if (healthSlider) healthSlider->SetValueSilently(float(currentHealth));
  ShowPopUp("به مانع برخورد کردی!");
  PlayEffectAt(hitParticleTemplate, nullptr, hitPosition);
  if (hitSound) PlayOnce(audioSource.Get(), hitSound);
  if (hitOverlayImage) {
    overlayRoutine.Stop();
    overlayRoutine = Start(FlashOverlay());
  }
  if (cameraTransform) {
    shakeRoutine.Stop();
    if (shaking) cameraTransform->SetLocalPosition(shakeRest);
    shaking = false;
    shakeRoutine = Start(ShakeCamera());
  }
  if (currentHealth <= 0) PlayerDied();
}

// The flash and the shake count real time, so that the last hit's come to their end behind the game-over card, where
// game time stands still.
Routine PlayerHealthManager::FlashOverlay() {
  Image* image = hitOverlayImage.Get();
  image->object->SetActive(true);
  float elapsed = 0;
  while (elapsed < overlayFadeDuration) {
    image->opacity = Clamp01(1 - elapsed / overlayFadeDuration);
    co_await NextFrame();
    elapsed += Time::RealDelta();
  }
  image->opacity = 0;
  image->object->SetActive(false);
}

Routine PlayerHealthManager::ShakeCamera() {
  shakeRest = cameraTransform->LocalPosition();
  shaking = true;
  float elapsed = 0;
  while (elapsed < shakeDuration) {
    const Vec3 jolt = Random().InsideUnitSphere() * shakeMagnitude;
    cameraTransform->SetLocalPosition(shakeRest + Vec3(jolt.x, jolt.y, 0));
    co_await NextFrame();
    elapsed += Time::RealDelta();
  }
  cameraTransform->SetLocalPosition(shakeRest);
  shaking = false;
}

void PlayerHealthManager::PlayerDied() {
  ShowPopUp("جونت تموم شد!");
  SetActive(gameOverPanel.Get(), true);
  Time::SetScale(0);
  stoppedTime = true;
}

void PlayerHealthManager::OnDestroy() {
  // Whatever way the player leaves, the next scene runs at normal time.
  if (stoppedTime) Time::SetScale(1);
}

void PlayerHealthManager::CollectItem(const std::string& type, int amount) {
  // The run is over: the car that rolls on behind the card, or the loading panel, picks up nothing more, so that the
  // wallet holds what the card shows.
  if (stoppedTime) return;
  if (type == "coin") {
    if (CoinManager::Instance) {
      CoinManager::Instance->AddCoins(amount);
    } else {
      Prefs::AddInt(kCoinsKey, amount);
    }
    ShowPopUp(Format("{0} سکه گرفتی!", amount));
  } else if (type == "diamond") {
    if (PlayerXPManager::Instance) {
      PlayerXPManager::Instance->AddDiamonds(amount);
    } else {
      Prefs::AddInt(kDiamondsKey, amount);
    }
    ShowPopUp(Format("{0} الماس گرفتی!", amount));
  }
  Prefs::Save();
}

void PlayerHealthManager::ShowPopUp(const std::string& message) {
  if (!popUpText) return;
  SetText(popUpText.Get(), message);
  popUpText->object->SetActive(true);
  hideRoutine.Stop();
  hideRoutine = After(kPopUpSeconds, [this] { HidePopUp(); });
}

void PlayerHealthManager::HidePopUp() { SetActive(popUpText.Get(), false); }

void PlayerHealthManager::PlayG() { Time::SetScale(1); }

}  // namespace Tovra
