// The scene's coin wallet and its label. It never saves the store itself.
#pragma once

#include "platform/ui/label.h"
#include "shell/currency_manager.h"

namespace Tovra {

class CoinManager : public Singleton<CoinManager> {
 public:
  Ref<Label> coinText;
  int initialCoins = 5000;

  int GetCoins() const { return CurrencyManager::Coins(); }
  void AddCoins(int amount);
  // Takes the whole amount, or nothing.
  bool SpendCoins(int amount);
  void UpdateUI();

  void OnCreate() override { ClaimInstance(); }
  void OnStart() override { OnFrame(); }
  void OnFrame() override;
};

// Pays through the scene's wallet, or straight into the store when there is none.
void PayCoins(int amount);

}  // namespace Tovra
