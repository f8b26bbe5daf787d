// The stored coin balance, for whoever needs it without a wallet. There is no other copy of it.
#pragma once

#include "platform/storage/prefs.h"

namespace Tovra {

struct CurrencyManager {
  static constexpr const char* kKey = "Coins";

  static int Coins() { return Prefs::GetInt(kKey); }
  static void AddCoins(int amount) { Prefs::AddInt(kKey, amount); }
};

}  // namespace Tovra
