// The green-coin wallet's side of the game server: the queue push, the balance fetch and the withdrawal.
#include <limits>

#include "platform/core/json.h"
#include "platform/storage/prefs.h"
#include "services/game_server.h"
#include "services/green_coin_manager.h"
#include "services/profile_prefs.h"

namespace Tovra {
namespace {

constexpr float kPushProbeSeconds = 5;

// Releases the push guard however the routine ends, its owner's destruction included.
struct SyncGuard {
  bool& flag;
  ~SyncGuard() { flag = false; }
};

// A balance the server cannot hold is no balance: the reply is taken as a failed fetch.
std::optional<GreenCoinManager::ServerCoinsResponse> ParseCoins(std::string_view body) {
  const std::optional<Json> reply = Json::Parse(body);
  if (!reply || !reply->IsObject()) return std::nullopt;
  const std::optional<int> coins = GameServer::WholeNumber((*reply)["coins"], 0, std::numeric_limits<int>::max());
  if (!coins) return std::nullopt;
  return GreenCoinManager::ServerCoinsResponse{(*reply)["success"].AsBool(), *coins};
}

}  // namespace

void GreenCoinManager::EnqueueOffline(int amount) {
  Prefs::SetInt(PREF_QUEUE, SaturatingAdd(GetQueued(), amount));
  Prefs::Save();
}

Routine GreenCoinManager::TrySyncQueue() {
  if (isSyncing) co_return;
  if (GetQueued() <= 0) co_return;
  isSyncing = true;
  const SyncGuard guard{isSyncing};
  co_await PushQueue();
}

// With the push guard held. A push whose outcome is not known, since its reply was lost or could not be read, goes
// again as it was, with its id and coins: the server may have counted it already. Once it is accepted, what was
// queued since follows in a push of its own.
Routine GreenCoinManager::PushQueue() {
  if (GetQueued() <= 0) co_return;
  WebRequest probe = GameServer::Get(GameServer::Url(GameServer::kLeaderboard), kPushProbeSeconds);
  co_await probe.Finished();
  if (!probe->Succeeded()) {
    Log::Info("[GreenCoin] آفلاین — صف نگه داشته شد");
    co_return;
  }

  for (bool again = true; again && GetQueued() > 0;) {
    std::string pushId = Prefs::GetString(PREF_PUSH_ID);
    int queued = Prefs::GetInt(PREF_PUSH_COINS);
    again = !pushId.empty() && queued > 0 && queued <= GetQueued();
    if (!again) {
      pushId = GameServer::RequestId();
      queued = GetQueued();
      Prefs::SetString(PREF_PUSH_ID, pushId);
      Prefs::SetInt(PREF_PUSH_COINS, queued);
      Prefs::Save();
    }
    Log::Info(Format("[GreenCoin] 📡 ارسال {0} سکه سبز به سرور...", queued));
    const WebRequest::Form form = {{"player_id", Prefs::GetString(ProfilePrefs::USER_ID)},
                                   {"player_name", Prefs::GetString(ProfilePrefs::USER_NAME)},
                                   {"coins", std::to_string(queued)},
                                   {"push_id", pushId}};
    WebRequest push = GameServer::Post(submitURL, form);
    co_await push.Finished();
    const bool accepted = GameServer::GreenCoinsAccepted(push);
    if (accepted) Prefs::SetInt(PREF_QUEUE, std::max(GetQueued() - queued, 0));
    if (accepted || GameServer::GreenCoinsRefused(push)) {
      Prefs::Delete(PREF_PUSH_ID);
      Prefs::Delete(PREF_PUSH_COINS);
      Prefs::Save();
    }
    if (!accepted) {
      Log::Info("[GreenCoin] ⚠️ ارسال ناموفق — صف حفظ شد");
      co_return;
    }
    Log::Info("[GreenCoin] ✅ سرور آپدیت شد");
  }
}

// The server holds fewer coins than the device shows: its balance is behind the queue, or a withdrawal whose reply
// was lost has already taken them. The queue is pushed, and the balance becomes the server's plus what is still
// queued, so that nothing queued is lost and nothing withdrawn is shown again. No other push runs meanwhile, so none
// is counted twice.
Routine GreenCoinManager::CatchUpWithServer() {
  while (isSyncing) co_await NextFrame();
  isSyncing = true;
  const SyncGuard guard{isSyncing};
  co_await PushQueue();
  std::optional<int> server;
  co_await ReadServerCoins(&server);
  if (!server) co_return;
  const int64_t balance = int64_t(std::max(*server, 0)) + GetQueued();
  ShowServerBalance(int(std::min<int64_t>(balance, std::numeric_limits<int>::max())));
}

Routine GreenCoinManager::FetchFromServer() {
  co_await Seconds(2);
  std::optional<int> server;
  co_await ReadServerCoins(&server);
  if (server && *server > GetTotalCoins()) ShowServerBalance(*server);
}

// Leaves the balance that the server holds for the player in `coins`, or nothing when there is none to be had.
Routine GreenCoinManager::ReadServerCoins(std::optional<int>* coins) {
  const std::string id = Prefs::GetString(ProfilePrefs::USER_ID);
  if (id.empty()) co_return;
  WebRequest fetch = GameServer::Get(fetchURL + "?player_id=" + Network::PercentEncode(id));
  co_await fetch.Finished();
  if (!fetch->Succeeded()) co_return;
  const std::optional<ServerCoinsResponse> reply = ParseCoins(fetch->Body());
  if (reply && reply->success) *coins = reply->coins;
}

void GreenCoinManager::ShowServerBalance(int total) {
  Prefs::SetInt(PREF_TOTAL, total);
  Prefs::Save();
  Log::Info(Format("[GreenCoin] 🔄 موجودی از سرور: {0}", total));
  RefreshUI();
  UpdateGreenCoinDisplays();
}

void GreenCoinManager::OnWithdrawClick() {
  const int balance = GetTotalCoins();
  if (balance < withdrawMin || !withdrawPanel) return;
  SetText(withdrawText,
          Format("موجودی: {0:N0} 🟢\nدرخواست برداشت ثبت می\u200cشه", balance));
  SetActive(withdrawPanel, true);
}

int GreenCoinManager::PendingWithdrawal() {
  return Prefs::GetString(PREF_WITHDRAW_ID).empty() ? 0 : std::max(Prefs::GetInt(PREF_WITHDRAW_AMOUNT), 0);
}

void GreenCoinManager::OnWithdrawConfirm() {
  // A withdrawal whose outcome is not known yet is the one asked for again.
  const int pending = PendingWithdrawal();
  const int amount = pending >= withdrawMin ? pending : GetTotalCoins();
  if (amount < withdrawMin) return;
  SetActive(withdrawPanel, false);
  Start(SendWithdrawToServer(amount));
}

Routine GreenCoinManager::SendWithdrawToServer(int amount) { co_await Withdraw(amount, true); }

// At the start of the wallet: a withdrawal whose outcome is not known is asked about again, and the player hears
// only once there is an answer.
Routine GreenCoinManager::SettlePendingWithdrawal() {
  if (const int pending = PendingWithdrawal(); pending >= withdrawMin) co_await Withdraw(pending, false);
}

Routine GreenCoinManager::Withdraw(int amount, bool sayWhenUnknown) {
  if (isWithdrawing) co_return;
  isWithdrawing = true;
  const SyncGuard guard{isWithdrawing};
  // The request keeps its id until its outcome is known, so that the server takes it once however often it is sent.
  if (PendingWithdrawal() != amount) {
    Prefs::SetString(PREF_WITHDRAW_ID, GameServer::RequestId());
    Prefs::SetInt(PREF_WITHDRAW_AMOUNT, amount);
    Prefs::Save();
  }
  Log::Info(Format("[GreenCoin] 💸 ارسال درخواست برداشت {0} سکه به سرور...", amount));
  const WebRequest::Form form = {{"player_id", Prefs::GetString(ProfilePrefs::USER_ID)},
                                 {"amount", std::to_string(amount)},
                                 {"withdrawal_id", Prefs::GetString(PREF_WITHDRAW_ID)}};
  WebRequest request = GameServer::Post(GameServer::Url(GameServer::kWithdrawGreenCoins), form);
  co_await request.Finished();
  const bool accepted = GameServer::WithdrawalAccepted(request);
  if (!accepted && !GameServer::WithdrawalRefused(request)) {
    if (request->Succeeded()) {
      Log::Warning("[GreenCoin] ⚠️ پاسخ برداشت خوانا نبود: " + request->Body());
    } else {
      Log::Warning("[GreenCoin] ⚠️ درخواست برداشت به سرور نرسید: " + request->Error());
    }
    RefreshUI();
    if (sayWhenUnknown) {
      ShowWithdrawFailed(
          "پاسخی از سرور بازی نرسید؛ معلوم نیست درخواست ثبت شده یا نه. در تماس بعدی با سرور بررسی می\u200cشود و "
          "نتیجه را می\u200cبینی.");
    }
    co_return;
  }
  Prefs::Delete(PREF_WITHDRAW_ID);
  Prefs::Delete(PREF_WITHDRAW_AMOUNT);
  Prefs::Save();
  const std::string& body = request->Body();
  Log::Info("[GreenCoin] پاسخ سرور برداشت: " + body);
  if (accepted) {
    Prefs::SetInt(PREF_TOTAL, std::max(GetTotalCoins() - amount, 0));
    Prefs::SetInt(PREF_PENDING_WITHDRAW, amount);
    Prefs::Save();
    Log::Info(Format("[GreenCoin] ✅ برداشت {0} سکه از سرور تایید شد", amount));
    RefreshUI();
    UpdateGreenCoinDisplays();
    if (successWatchPanel) {
      SetText(successWatchText, Format("✅ درخواست برداشت {0:N0} 🟢 ثبت شد!", amount));
      SetActive(successWatchPanel, true);
    }
  } else if (GameServer::WithdrawalShortOfCoins(request)) {
    Log::Info("[GreenCoin] ❌ موجودی سرور کافی نیست — همگام\u200cسازی...");
    Start(CatchUpWithServer());
    ShowWithdrawFailed("سرور به این اندازه سکهٔ سبز به نام تو ندارد. موجودی با سرور هماهنگ می\u200cشود.");
  } else {
    Log::Info("[GreenCoin] ❌ خطا در برداشت: " + body);
    ShowWithdrawFailed(
        Prefs::GetString(ProfilePrefs::USER_ID).empty()
            ? "هنوز ثبت\u200cنام نکرده\u200cای؛ برداشت فقط به نام بازیکن ثبت\u200cنام\u200cشده ثبت می\u200cشود."
            : "سرور بازی درخواست را نپذیرفت. کمی بعد دوباره امتحان کن.");
  }
}

void GreenCoinManager::ShowWithdrawFailed(const std::string& reason) {
  SetText(withdrawFailedText, reason);
  SetActive(withdrawFailedPanel, true);
  if (withdrawFailedPanel) withdrawFailedPanel->MoveToEnd();
}

}  // namespace Tovra
