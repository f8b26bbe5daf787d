/*
 * Downloads the list of gift codes at the start, then checks typed codes against it in memory and
 * pays what the matching entry gives. The list state decides whether a typed code can be judged at
 * all or the list must first be fetched again. Used codes are kept in the prefs as one
 * comma-separated string in upper case, which is what stops a second payment.
 */
#include "services/gift_code_manager.h"

#include "platform/core/json.h"
#include "platform/storage/prefs.h"
#include "services/game_server.h"
#include "shell/coin_manager.h"
#include "shell/player_xp_manager.h"

namespace Tovra {

void GiftCodeManager::OnStart() {
  SetActive(successPanel, false);
  SetActive(failedPanel, false);
  Start(DownloadGiftCodes());
}

Routine GiftCodeManager::DownloadGiftCodes() {
  // Taken before the wait, while the state still tells the opening download from a retry. Only the
  // opening one reports an unreachable server, since on a retry CheckCode has already shown its
  // own message.
  const bool first = listState == ListState::Fetching;
  WebRequest request = GameServer::Get(jsonURL);
  co_await request.Finished();
  std::optional<GiftCodeList> list;
  if (!request->Succeeded()) {
    Log::Warning("[GiftCode] " + request->Error());
  } else if (list = ParseList(request->Body()); !list) {
    Log::Warning("[GiftCode] فهرست کدها خوانده نشد");
  }
  if (!list) {
    listState = ListState::Failed;
    if (first && !request->Succeeded()) ShowFailedMessage(kUnreachable);
    co_return;
  }
  giftCodes = std::move(list->codes);
  listState = ListState::Arrived;
}

std::optional<GiftCodeList> GiftCodeManager::ParseList(std::string_view body) {
  // The body is wrapped so that a bare array becomes the \"codes\" member: [{\"code\":\"A\"}]
  // parses as {\"codes\": [{\"code\":\"A\"}]}. A body that is itself an object then fails the
  // array test.
  const std::optional<Json> parsed = Json::Parse("{ \"codes\": " + std::string(body) + "}");
  if (!parsed || !(*parsed)["codes"].IsArray()) return std::nullopt;
  GiftCodeList list;
  for (const Json& entry : (*parsed)["codes"].Items()) {
    if (!entry["code"].IsString()) continue;
    // A code with a comma would never be found among the used ones, so it could be redeemed without end.
    const std::string code = entry["code"].AsString();
    if (Contains(code, ",")) continue;
    const auto amount = [&](const char* name, int most) {
      // An absent or null amount counts as 0, so an entry may pay coins alone; a fraction, text, a
      // negative or a value above the limit drops the whole entry.
      return entry[name].IsNull() ? std::optional<int>(0) : GameServer::WholeNumber(entry[name], 0, most);
    };
    const std::optional<int> coins = amount("coins", kMostCoins), diamonds = amount("diamonds", kMostDiamonds);
    if (!coins || !diamonds) continue;
    list.codes.push_back({code, *coins, *diamonds});
  }
  return list;
}

void GiftCodeManager::CheckCode() {
  const std::string code = ToUpper(Trim(codeInput ? codeInput->Text() : ""));
  if (code.empty()) return;
  const std::string used = Prefs::GetString(kUsedCodesKey);
  // Checked before the list state, so a used code is recognised even when the list did not arrive.
  if (std::ranges::count(Split(used, ','), code) > 0) return ShowFailedMessage(kRepeated);
  if (listState == ListState::Failed || listState == ListState::Refetching) {
    if (listState == ListState::Failed) {
      // Set before the download starts, so pressing the button again during the retry does not
      // start another one.
      listState = ListState::Refetching;
      Start(DownloadGiftCodes());
    }
    return ShowFailedMessage(kNotChecked);
  }
  // Both sides are compared in upper case, so the list may spell its codes in any case.
  const auto found = std::ranges::find_if(giftCodes, [&](const GiftCode& gift) { return ToUpper(gift.code) == code; });
  if (found == giftCodes.end()) return ShowFailedMessage(kWrong);
  const GiftCode& gift = *found;

  // The code is marked first, so that the payment's save takes it along and the two reach the disk together.
  Prefs::SetString(kUsedCodesKey, used.empty() ? code : used + "," + code);
  AddCoins(gift.coins);
  AddDiamonds(gift.diamonds);
  Prefs::Save();
  Log::Info(Format("[GiftCode] 🎁 {0}: +{1} سکه، +{2} الماس", code, gift.coins, gift.diamonds));

  SetText(coinsTextUI, Format("+{0} سکه", gift.coins));
  SetText(diamondsTextUI, Format("+{0} الماس", gift.diamonds));
  SetActive(successPanel, true);
  SetActive(failedPanel, false);
}

void GiftCodeManager::ShowFailedMessage(const std::string& message) {
  SetActive(failedPanel, true);
  SetActive(successPanel, false);
  SetText(failedText, message);
}

void GiftCodeManager::AddCoins(int amount) {
  if (CoinManager::Instance) return CoinManager::Instance->AddCoins(amount);
  CurrencyManager::AddCoins(amount);
}

void GiftCodeManager::AddDiamonds(int amount) {
  if (PlayerXPManager::Instance) return PlayerXPManager::Instance->AddDiamonds(amount);
  // Without an experience manager in the scene the diamonds go straight into its stored balance.
  Prefs::AddInt(PlayerXPManager::kDiamondsKey, amount);
}

}  // namespace Tovra
