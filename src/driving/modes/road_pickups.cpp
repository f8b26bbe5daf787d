/*
 * Lets a car collect an item or hit an obstacle: the contact goes to the health manager, the
 * effects play, and the object is removed. Without a health manager in the scene the effects and
 * the removal still happen.
 */
#include "driving/modes/road_pickups.h"

#include "driving/modes/player_health_manager.h"
#include "driving/modes/road_chunk.h"
#include "platform/audio/audio_source.h"

namespace Tovra {
namespace {

constexpr float kEffectLife = 2;  // s

// Removes its object a while after it is created.
class Expiry : public Component {
 public:
  float seconds = kEffectLife;
  void OnStart() override {
    After(seconds, [this] { Destroy(object); });
  }
};

}  // namespace

void PlayEffectAt(const Template& effect, const AudioClip& sound, Vec3 position) {
  if (effect) Instantiate(effect, position, kNoRotation).Add<Expiry>();
  if (!sound) return;
  // The sound gets an object of its own, because the callers destroy the item right after this
  // call and a source on the item would go with it.
  Object& speaker = NewObject("OneShotSound", position);
  auto& source = speaker.Add<AudioSource>();
  source.spatial = true;
  source.PlayOnce(sound);
  // Added last; its timer starts in OnStart and removes the speaker after kEffectLife seconds.
  speaker.Add<Expiry>();
}

void PickupItem::OnTriggerEnter(Collider& other) {
  if (!IsCarCollider(other)) return;
  if (PlayerHealthManager* health = Find<PlayerHealthManager>())
    health->CollectItem(itemType == ItemType::Coin ? "coin" : "diamond", amount);
  PlayEffectAt(pickupParticle, pickupSound, object->Position());
  Destroy(object);
}

void ObstacleHit::OnTriggerEnter(Collider& other) {
  if (!IsCarCollider(other)) return;
  PlayEffectAt(obstacleParticle, obstacleSound, object->Position());
  if (PlayerHealthManager* health = Find<PlayerHealthManager>()) health->TakeDamage(damageAmount, object->Position());
  Destroy(object);
}

}  // namespace Tovra
