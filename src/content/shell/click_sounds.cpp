#include "content/shell/click_sounds.h"

#include "platform/audio/waves.h"
#include "platform/scene/scene.h"
#include "shell/global_button_click_sfx.h"

namespace Tovra {
namespace {

AudioClip Click() {
  // A short wooden tick: a falling tone over a breath of noise.
  static const AudioClip clip = Synthesize("click", 0.06F, [noise = Noise(0.6F)](float t) mutable {
    return (0.35F * Sine(1800 - 9000 * t, t) + 0.15F * noise()) * Pluck(t, 90);
  });
  return clip;
}

}  // namespace

void AddClickSounds() {
  Object& object = NewObject("GlobalButtonClickSFX");
  auto& clicks = object.Add<GlobalButtonClickSFX>();
  clicks.sfxSource = object.Add<AudioSource>();
  clicks.clickClip = Click();
}

}  // namespace Tovra
