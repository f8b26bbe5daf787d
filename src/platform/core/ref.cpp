/*
 * Hands out slots with generation numbers, so that a Lifetime copied earlier stops matching once
 * its slot is released.
 */
#include "platform/core/ref.h"

namespace Tovra {
namespace {
std::vector<uint32_t> freeSlots;
}

Tracked::Tracked() {
  if (freeSlots.empty()) {
    freeSlots.push_back(uint32_t(Lifetime::generations.size()));
    // Starts at 1 because generation 0 means no lifetime.
    Lifetime::generations.push_back(1);
  }
  lifetime = {freeSlots.back(), Lifetime::generations[freeSlots.back()]};
  freeSlots.pop_back();
}

Tracked::~Tracked() { EndLife(); }

void Tracked::EndLife() {
  // Keeps the destructor from freeing the slot twice after an early EndLife.
  if (!lifetime.IsAlive()) return;
  ++Lifetime::generations[lifetime.slot];
  freeSlots.push_back(lifetime.slot);
}

}  // namespace Tovra
