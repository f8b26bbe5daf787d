// The stored coin balance, for whoever needs it without a wallet. There is no other copy of it.
#pragma once

#include <algorithm>

#include "platform/core/math.h"
#include "platform/storage/prefs.h"

namespace Tovra {

struct CurrencyManager {
  static constexpr const char* kKey = "Coins";

  static int Coins() { return Prefs::GetCount(kKey, 0, Prefs::kMostCount); }
  static void AddCoins(int amount) { Prefs::SetInt(kKey, std::max(SaturatingAdd(Coins(), amount), 0)); }
};

}  // namespace Tovra
