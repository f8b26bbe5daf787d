// The endless road's health: hits cost points with a pop-up, a red flash and a shake of the camera, pickups pay into
// the wallets, and at zero the game stops behind the game-over panel.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

namespace Tovra {

class PlayerHealthManager : public Component {
 public:
  static constexpr const char* kCoinsKey = "Coins";
  static constexpr const char* kDiamondsKey = "Player_Diamonds";

  int maxHealth = 5;
  int currentHealth = 5;  // never below 0
  Ref<Slider> healthSlider;
  Ref<Label> popUpText;
  Ref<Object> gameOverPanel;
  Template hitParticleTemplate;
  AudioClip hitSound;
  Ref<Image> hitOverlayImage;
  float overlayFadeDuration = 0.7F;  // s
  Ref<Object> cameraTransform;       // the main camera's when not set
  float shakeDuration = 0.15F;       // s
  float shakeMagnitude = 0.25F;      // m
  Ref<AudioSource> audioSource;

  void OnStart() override;
  void OnDestroy() override;
  void TakeDamage(int amount, Vec3 hitPosition);
  // "coin" or "diamond"; anything else pays nothing.
  void CollectItem(const std::string& type, int amount);
  void ShowPopUp(const std::string& message);
  void HidePopUp();
  // For a scene button: lets time run again, and nothing else.
  void PlayG();

 private:
  Routine FlashOverlay();
  Routine ShakeCamera();
  void PlayerDied();

  RoutineHandle overlayRoutine, shakeRoutine, hideRoutine;
  Vec3 shakeRest = kZero;
  bool shaking = false;
  bool stoppedTime = false;  // the game is over
};

}  // namespace Tovra
