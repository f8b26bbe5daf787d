// What stands on the endless road: coins and diamonds that pay at once, and obstacles that cost health. Each counts
// only a car that enters its trigger, and goes away when it has acted.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene.h"

namespace Tovra {

enum class ItemType { Coin = 0, Diamond = 1 };

class PickupItem : public Component {
 public:
  ItemType itemType = ItemType::Coin;
  int amount = 1;
  Template pickupParticle;
  AudioClip pickupSound;

  void OnTriggerEnter(Collider& other) override;
};

class ObstacleHit : public Component {
 public:
  int damageAmount = 1;
  Template obstacleParticle;
  AudioClip obstacleSound;

  void OnTriggerEnter(Collider& other) override;
};

// A copy of the effect at that place that goes after two seconds, and a sound heard from there. Both may be unset.
void PlayEffectAt(const Template& effect, const AudioClip& sound, Vec3 position);

}  // namespace Tovra
