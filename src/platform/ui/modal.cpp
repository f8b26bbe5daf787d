/*
 * Checks for a modal once per frame and adds up the time in which the panel was shown.
 */
#include "platform/ui/modal.h"

#include "platform/core/time.h"

namespace Tovra {

bool Modal::AnyShown() { return Find<Modal>() != nullptr; }

Routine ShowWhileNoModal(Ref<Object> panel, float seconds) {
  float seenFor = 0;
  do {
    // Taken before the wait, so that the frame that follows counts only if the panel was shown for
    // it.
    const bool seen = !Modal::AnyShown();
    SetActive(panel, seen);
    co_await NextFrame();
    if (seen) seenFor += Time::Delta();
  } while (seenFor < seconds);
}

}  // namespace Tovra
