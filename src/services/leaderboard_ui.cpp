/*
 * Fetches a board from the game server and turns the reply into ranked rows, for a panel with one
 * list and for one whose two tabs share a list. Enabling a panel binds its buttons and starts a
 * fetch; a reply that parses replaces the rows, a failed one leaves them. The shared helpers tell
 * a refresh from a change of board by shownBoard, the address whose answer is on display.
 */
#include "services/leaderboard_ui.h"

#include "platform/storage/prefs.h"
#include "platform/ui/toast.h"
#include "services/profile_prefs.h"

namespace Tovra {
namespace {

constexpr const char* kLoading = "در حال دریافت جدول...";
constexpr const char* kNoRecords = "هنوز رکوردی در این جدول نیست. کمی بعد دوباره سر بزن.";
constexpr const char* kFailed = "جدول از سرور نرسید. اتصال اینترنت را بررسی کن و دوباره تلاش کن.";
constexpr const char* kNotRefreshed = "جدول به\u200cروز نشد؛ پاسخی از سرور نرسید.";

void ClearRows(Widget* content) {
  if (content) content->object->DestroyChildren();
}

// Rows of another board never stay under this one's title, and an empty list says that it is on its way.
void BeginFetch(Widget* content, Label* state, std::string& shownBoard, const std::string& url) {
  // An empty shownBoard means that no answer is on display. A refresh of the same address skips
  // both steps; from drift to green the addresses differ, so the rows go, shownBoard is emptied
  // and the loading text appears.
  if (shownBoard != url) {
    ClearRows(content);
    shownBoard.clear();
  }
  if (shownBoard.empty()) SetText(state, kLoading);
}

// The board's own rows stay, and the player hears that they were not refreshed.
void FetchFailed(Widget* content, Label* state) {
  SetText(state, kFailed);
  // With no rows left, as after a change of board, the label alone tells of the failure.
  if (content && !content->ShownChildren().empty()) Toast::Show(kNotRefreshed, 3);
}

// The rows of an answer replace what was shown.
void TakeAnswer(Widget* content, Label* state, std::string& shownBoard, const std::string& url) {
  ClearRows(content);
  // Set only here, once an answer has parsed, so after a first fetch that fails the next try shows
  // the loading text again.
  shownBoard = url;
  SetText(state, kNoRecords);
}

Object* AddRow(const Template& row, Widget* content) {
  if (!row || !content) return nullptr;
  return &Instantiate(row, content->object);
}

}  // namespace

// The score comes as finished text, since the boards format it differently. A row needs children
// named RankText, NameText and ScoreText, each with a Label; a missing one is logged and the
// others are still filled.
void FillLeaderboardRow(Object& row, int rank, const std::string& name, const std::string& score) {
  const std::pair<const char*, std::string> parts[] = {
      {"RankText", std::to_string(rank)}, {"NameText", GameServer::PlainName(name)}, {"ScoreText", score}};
  for (const auto& [child, text] : parts) {
    Object* found = row.FindChild(child);
    Label* label = found ? found->Get<Label>() : nullptr;
    if (!label) {
      Log::Error(Format("Leaderboard row has no {0}", child));
      continue;
    }
    label->text = text;
  }
}

LeaderboardUI::LeaderboardUI() : leaderboardURL(GameServer::Url(GameServer::kLeaderboard)) {}

void LeaderboardUI::OnEnable() {
  // Added under this, the key by which OnDisable takes it off again.
  if (refreshButton) refreshButton->onClick.Add(this, [this] { FetchLeaderboard(); });
  FetchLeaderboard();
}

void LeaderboardUI::OnDisable() {
  if (refreshButton) refreshButton->onClick.Remove(this);
}

void LeaderboardUI::FetchLeaderboard() {
  // A newer fetch drops the reply of the one before it.
  fetching.Stop();
  BeginFetch(contentParent, stateText, shownBoard, leaderboardURL);
  fetching = Start(Fetch(leaderboardURL));
}

// The address is taken by value: the routine outlives the call that started it, and shownBoard
// must get the address this reply was asked from.
Routine LeaderboardUI::Fetch(std::string url) {
  WebRequest request = GameServer::Get(url);
  co_await request.Finished();
  if (!request->Succeeded()) {
    Log::Error("Leaderboard fetch error: " + request->Error());
    FetchFailed(contentParent, stateText);
    co_return;
  }
  const std::string body = Trim(request->Body());
  Log::Info("Raw JSON from server: " + body);
  const std::optional<LeaderboardWrapper> board = GameServer::ParseLeaderboard(body);
  if (!board) {
    Log::Error("Leaderboard reply is not JSON");
    FetchFailed(contentParent, stateText);
    co_return;
  }
  // Comes after the parse check, so an unreadable reply does not cost the player the rows on
  // display. An empty board counts as an answer and leaves the no-records text.
  TakeAnswer(contentParent, stateText, shownBoard, url);
  if (board->items.empty()) {
    Log::Warning("Leaderboard is empty or invalid.");
    co_return;
  }
  for (size_t i = 0; i < board->items.size(); ++i) {
    const LeaderboardEntry& entry = board->items[i];
    if (Object* row = AddRow(rowPrefab, contentParent))
      FillLeaderboardRow(*row, int(i) + 1, entry.player_name, Format("{0:N0}", entry.score));
  }
}

GreenLeaderboardUI::GreenLeaderboardUI()
    : driftURL(GameServer::Url(GameServer::kLeaderboard)), greenURL(GameServer::Url(GameServer::kGreenLeaderboard)) {}

void GreenLeaderboardUI::OnEnable() {
  if (driftTabButton) driftTabButton->onClick.Add(this, [this] { ShowDriftTab(); });
  if (greenTabButton) greenTabButton->onClick.Add(this, [this] { ShowGreenTab(); });
  if (refreshButton) refreshButton->onClick.Add(this, [this] { Refresh(); });
  ShowDriftTab();
}

void GreenLeaderboardUI::OnDisable() {
  for (Button* button : {driftTabButton.Get(), greenTabButton.Get(), refreshButton.Get()}) {
    if (button) button->onClick.Remove(this);
  }
}

void GreenLeaderboardUI::ShowDriftTab() {
  // Set before the fetch starts, since Refresh picks its address by this flag and Fetch its score
  // format.
  showingGreen = false;
  SetText(titleText, "🏆 دریفت\u200cکش برتر");
  SetActive(driftTabHighlight, true);
  SetActive(greenTabHighlight, false);
  FetchFrom(driftURL);
}

void GreenLeaderboardUI::ShowGreenTab() {
  showingGreen = true;
  SetText(titleText, "🟢 پولدار برتر");
  SetActive(greenTabHighlight, true);
  SetActive(driftTabHighlight, false);
  FetchFrom(greenURL);
}

void GreenLeaderboardUI::Refresh() { FetchFrom(showingGreen ? greenURL : driftURL); }

void GreenLeaderboardUI::FetchFrom(const std::string& url) {
  // A reply that a newer fetch has overtaken, for this tab or the other, is dropped.
  fetching.Stop();
  BeginFetch(contentParent, stateText, shownBoard, url);
  fetching = Start(Fetch(url));
}

Routine GreenLeaderboardUI::Fetch(std::string url) {
  WebRequest request = GameServer::Get(url);
  co_await request.Finished();
  if (!request->Succeeded()) {
    Log::Warning("[GreenLB] خطا: " + request->Error());
    FetchFailed(contentParent, stateText);
    co_return;
  }
  const std::optional<LeaderboardWrapper> board = GameServer::ParseLeaderboard(request->Body());
  if (!board) {
    Log::Error("[GreenLB] پاسخ سرور JSON نیست");
    FetchFailed(contentParent, stateText);
    co_return;
  }
  TakeAnswer(contentParent, stateText, shownBoard, url);
  if (board->items.empty()) co_return;
  const std::string me = Prefs::GetString(ProfilePrefs::USER_NAME);
  // Ranks follow the order of the reply and start at 1, so 0 is free to mean not found: a match at
  // i = 2 gives 3.
  int myRank = 0;
  for (size_t i = 0; i < board->items.size(); ++i) {
    const LeaderboardEntry& entry = board->items[i];
    // The flag still matches url after the wait, because both tab methods change it and stop the
    // running fetch in one call.
    const std::string score = showingGreen ? Format("{0:N0} 🟢", entry.score) : Format("{0:N0}", entry.score);
    if (Object* row = AddRow(rowPrefab, contentParent)) FillLeaderboardRow(*row, int(i) + 1, entry.player_name, score);
    if (entry.player_name == me) myRank = int(i) + 1;
  }
  SetText(myRankText, myRank == 0 ? "شما در لیست نیستید" : Format("رنک شما: {0}", myRank));
}

}  // namespace Tovra
