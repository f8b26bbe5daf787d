/*
 * Keeps one fixed pool of daily missions and builds what a scene needs to run and show them.
 * Either overload of AddDailyMissions first creates a manager pointed at that pool, then a sheet,
 * then a UIManager wired to the sheet's coin text, row column and row template. Showing the sheet
 * triggers the refresh, so the two scenes differ only in how the sheet is opened and in the
 * compact layout.
 */
#include "content/missions/daily_missions.h"

#include "missions/ui_manager.h"

namespace Tovra {
namespace {

using namespace Theme;

// The unit of `target` follows `type`: metres for Distance (1000 for one kilometre), km/h for
// ReachSpeed, seconds for TimeChallenge, and a plain count for the rest. The description spells
// the same number out by hand, so change both together.
Mission Entry(const char* id, const char* description, MissionType type, int target, int reward) {
  return {.id = id, .description = description, .type = type, .target = target, .reward = reward};
}

MissionManager& AddManager() {
  auto& manager = NewObject("MissionManager").Add<MissionManager>();
  // The manager keeps a pointer, which stays valid because the pool is a function-local static.
  manager.missionPool = &DailyMissionPool();
  return manager;
}

Template MissionRow(bool compact) {
  // `compact` is captured by value because the template is kept by the panel and outlives this
  // call.
  return Kit::WidgetTemplate("MissionRow", [compact](Widget& parent) -> Widget& {
    Panel& row = Kit::Tile(parent).Arrange(Flow::Row).AlignItems(Align::Center).Gap(12);
    // The row's own component holds its widgets; the texts are created blank here, to be filled
    // through these fields.
    auto& ui = row.object->Add<MissionUI>();
    ui.completeIcon = Kit::Symbol(row, "check", compact ? 20 : 28, kGood).object;
    Panel& texts = Kit::Column(row).Gap(6).FillWidth();
    ui.descriptionText = compact ? Kit::Note(texts) : Kit::Text(texts);
    ui.progressBar = Kit::Bar(texts, compact ? 6 : 8).IgnorePointer();
    Panel& reward = Kit::Row(row).Gap(4).AlignItems(Align::Center);
    Kit::Symbol(reward, "coin", compact ? 18 : 24);
    ui.rewardText = Kit::Note(reward).Bold().Paint(kAccent);
    return row;
  });
}

// Purchases and rewards change the balance while the sheet is hidden; it is brought up to date each time it shows.
class RefreshWhenShown : public Component {
 public:
  Ref<UIManager> panel;

  void OnEnable() override {
    // `panel` is assigned only after Add returns, so an enable that comes earlier finds it empty
    // and does nothing.
    if (panel) panel->RefreshMissionUI();
  }
};

UIManager& AddPanel(const Kit::Sheet& sheet, bool compact) {
  Widget& body = sheet.body;
  // Not inside the panel, which is created only when first shown.
  auto& panel = NewObject("UIManager").Add<UIManager>();
  sheet.root.object->Add<RefreshWhenShown>().panel = panel;
  Panel& balance = Kit::Row(body).Gap(6).AlignItems(Align::Center);
  Kit::Note(balance, "موجودی:");
  Kit::Symbol(balance, "coin", 20);
  panel.coinText = Kit::Note(balance).Bold();
  panel.missionParent = Kit::Column(body).Gap(compact ? 6 : kGap);
  panel.missionRowTemplate = MissionRow(compact);
  return panel;
}

}  // namespace

// Built once, on the first call; later calls return the same object.
const MissionPool& DailyMissionPool() {
  static const MissionPool pool{{
      Entry("drive_1km", "۱ کیلومتر رانندگی کن", MissionType::Distance, 1000, 300),
      Entry("drive_3km", "۳ کیلومتر در شهر رانندگی کن", MissionType::Distance, 3000, 600),
      Entry("drive_6km", "۶ کیلومتر رانندگی کن", MissionType::Distance, 6000, 1000),
      Entry("drift_3", "۳ دریفت بزن", MissionType::DriftCount, 3, 400),
      Entry("drift_10", "۱۰ دریفت بزن", MissionType::DriftCount, 10, 1000),
      Entry("speed_80", "به سرعت ۸۰ کیلومتر بر ساعت برس", MissionType::ReachSpeed, 80, 300),
      Entry("speed_120", "به سرعت ۱۲۰ کیلومتر بر ساعت برس", MissionType::ReachSpeed, 120, 700),
      Entry("buy_part_1", "یک ارتقا یا آیتم برای ماشینت بخر", MissionType::BuyPart, 1, 400),
      Entry("buy_part_3", "۳ ارتقا یا آیتم برای ماشینت بخر", MissionType::BuyPart, 3, 900),
      Entry("deliver_1", "یک سفارش را به مقصد برسان", MissionType::DeliverOrder, 1, 700),
      Entry("deliver_2", "۲ سفارش را به مقصد برسان", MissionType::DeliverOrder, 2, 1200),
      Entry("time_60", "چالش زمانی را در ۶۰ ثانیه تمام کن", MissionType::TimeChallenge, 60, 800),
      Entry("time_45", "چالش زمانی را در ۴۵ ثانیه تمام کن", MissionType::TimeChallenge, 45, 1100),
  }};
  return pool;
}

void AddDailyMissions(const GarageScreen& garage) {
  AddManager();
  const Kit::Sheet menu = garage.AddMenu("flag", "مأموریت\u200cها", 640);
  Kit::Note(menu.body, "هر روز سه مأموریت تازه؛ با انجام هر سه، ۲۰۰ سکه جایزه بگیر.");
  AddPanel(menu, false);
}

void AddDailyMissions(const DrivingScreen& screen) {
  AddManager();
  // The button comes before the dialog because OpenedBy needs it.
  Button& open = Kit::IconButton(screen.menu, "flag");
  const Kit::Sheet sheet = Kit::Dialog(screen.dialogs, "مأموریت\u200cهای امروز", 560).OpenedBy(open);
  AddPanel(sheet, true);
}

}  // namespace Tovra
