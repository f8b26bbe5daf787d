/*
 * Changes the stored balance and redraws the label at once, and again on each frame, so that a
 * change made elsewhere shows too.
 */
#include "shell/coin_manager.h"

namespace Tovra {

void CoinManager::AddCoins(int amount) {
  CurrencyManager::AddCoins(amount);
  UpdateUI();
}

bool CoinManager::SpendCoins(int amount) {
  if (GetCoins() < amount) return false;
  Prefs::SetInt(CurrencyManager::kKey, Saturate(int64_t{GetCoins()} - amount));
  UpdateUI();
  return true;
}

void CoinManager::UpdateUI() { SetText(coinText, Format("{0:N0}", GetCoins())); }

void CoinManager::OnFrame() {
  // Only a missing key gets the starting coins; a balance spent down to 0 keeps its key and is not
  // refilled.
  if (!Prefs::Has(CurrencyManager::kKey)) Prefs::SetInt(CurrencyManager::kKey, initialCoins);
  UpdateUI();
}

void PayCoins(int amount) {
  CurrencyManager::AddCoins(amount);
  if (CoinManager::Instance) CoinManager::Instance->UpdateUI();
}

}  // namespace Tovra
