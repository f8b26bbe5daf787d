/*
 * Builds the settings panel and hands its controls to a binder component, which is given the
 * manager that the panel belongs to. AddSettings makes the canvas, the manager and the dialog,
 * then lets one function fill each of the five pages; those functions store their buttons, sliders
 * and texts in the binder's fields. The click handlers added here show messages, switch the frame
 * rate window or open the panel, while the settings themselves go through the binder. The button
 * that opens the panel finds the living manager at the moment of the tap.
 */
#include "content/shell/settings_screen.h"

#include "platform/net/remote_content.h"
#include "shell/fps_display.h"
#include "shell/toast_manager.h"
#include "shell/tovra_settings_ui_binder.h"
#include "shell/tovra_simple_tabs.h"

namespace Tovra {
namespace {

using namespace Theme;
using Choices = std::vector<std::pair<std::string, int>>;

// The caption width is shared by the choice, slider and value rows, so their controls start at the
// same edge.
constexpr float kPanelWidth = 1080, kPanelHeight = 656, kCaptionWidth = 208;

// A row with its caption at the right and the rest of the row for the control.
Panel& Line(Widget& page, const std::string& caption) {
  Panel& row = Kit::Row(page).Gap(12).AtLeast(0, kTouch);
  Kit::Text(row, caption).Width(kCaptionWidth);
  return row;
}

// The caption serves twice, as the text of the row and as the name of the group. The group's
// colours are set before its options are added.
void AddChoices(Widget& page, const std::string& caption, const Choices& choices, TovraButtonGroup& group) {
  Panel& row = Line(page, caption);
  group.groupName = caption;
  group.normalBackgroundColor = kControl;
  group.normalTextColor = kText;
  group.selectedBackgroundColor = kAccent;
  group.selectedTextColor = kOnAccent;
  for (const auto& [title, value] : choices) {
    Button& button = Kit::TextButton(row, title).AtLeast(88, kTouch).Pad(14, 4);
    // The value travels apart from the position: "4x" is the third antialiasing option but carries
    // 4. Buttons can therefore be reordered freely, while a changed value changes what the group
    // reports.
    group.options.push_back({.title = title, .button = button, .value = value, .tintTargets = {button.label}});
  }
}

// Hands back two things: the slider as the result and its number through valueText. The "0%" is a
// placeholder until a value is written through that target.
Slider& AddSlider(Widget& page, const std::string& caption, TovraTextTarget& valueText) {
  Panel& row = Line(page, caption);
  Slider& slider = Kit::Handle(row);
  valueText.target = Kit::Text(row, "0%").Bold().Width(72);
  return slider;
}

// The caller's target is what later writes the value; until then the label is empty.
Label& AddValue(Widget& page, const std::string& caption, TovraTextTarget& target) {
  Panel& row = Line(page, caption);
  Label& value = Kit::Text(row).Bold().Paint(kAccent).FillWidth();
  target.target = value;
  return value;
}

// Zero does not mean the same in each row: it turns shadows and antialiasing off, but is the
// lowest level for quality and effects. Automatic quality is 5, one above the fixed levels 0 to 4,
// so code that compares levels must not take it for the highest.
void AddPictureTab(Widget& page, TovraSettingsUIBinder& binder) {
  AddChoices(page, "کیفیت گرافیک",
             {{"خیلی کم", 0}, {"کم", 1}, {"متوسط", 2}, {"زیاد", 3}, {"خیلی زیاد", 4}, {"خودکار", 5}},
             binder.graphicsQualityButtons);
  AddChoices(page, "سایه", {{"خاموش", 0}, {"کم", 1}, {"متوسط", 2}, {"زیاد", 3}}, binder.shadowButtons);
  AddChoices(page, "جلوه\u200cها", {{"کم", 0}, {"متوسط", 1}, {"زیاد", 2}, {"خیلی زیاد", 3}},
             binder.effectQualityButtons);
  AddChoices(page, "نرم کردن لبه\u200cها", {{"خاموش", 0}, {"2x", 2}, {"4x", 4}}, binder.antiAliasingButtons);
  binder.internalResolutionSlider = AddSlider(page, "وضوح رندر", binder.internalResolutionText);
  Kit::Note(page, "وضوح رندر در کیفیت\u200cهای «خیلی کم»، «خیلی زیاد» و «خودکار» به کار می\u200cرود.");
}

void AddSpeedTab(Widget& page, TovraSettingsUIBinder& binder, Object& fpsWindow) {
  // The values are the frame rates themselves, except 0, which stands for automatic.
  AddChoices(page, "نرخ فریم", {{"خودکار", 0}, {"30", 30}, {"45", 45}, {"60", 60}, {"90", 90}, {"120", 120}},
             binder.frameRateButtons);
  AddChoices(page, "حالت کارایی", {{"صرفه\u200cجویی باتری", 0}, {"متعادل", 1}, {"کارایی بالا", 2}},
             binder.performanceModeButtons);
  binder.optimizedModeToggle = Kit::Switch(page, "حالت بهینه (بارگذاری آرام\u200cتر در پس\u200cزمینه)");
  Panel& tools = Kit::Row(page);
  binder.autoTuneButton = Kit::TextButton(tools, "تنظیم خودکار برای این دستگاه");
  // These work out of sight, so each says what it did.
  binder.optimizeNowButton =
      Kit::TextButton(tools, "آزاد کردن حافظه").OnClick([] { ToastManager::ShowToast("حافظه آزاد شد"); });
  // The download check comes first, so a tap during a download is answered with a request to wait
  // and not with a claim that something was cleared.
  binder.clearCacheButton = Kit::TextButton(tools, "پاک کردن دانلودها").OnClick([] {
    if (!RemoteContent::IsCacheReady()) {
      return ToastManager::ShowToast("یک دانلود در جریان است؛ پس از پایان آن دوباره امتحان کن");
    }
    // The cache is asked at the tap, so this has to run before the clearing does; afterwards it
    // would be empty and the message would say that there was nothing to clear.
    ToastManager::ShowToast(RemoteContent::IsCacheEmpty() ? "دانلودی برای پاک کردن نیست" : "دانلودها پاک شد");
  });
  Panel& rate = Kit::Row(page);
  Toggle& showWindow = Kit::Switch(rate, "پنجره نرخ فریم").FillWidth();
  // The reference stays good because the window and this switch hang under the same canvas.
  showWindow.onValueChanged.Bind([&fpsWindow](bool on) { fpsWindow.SetActive(on); });
  Label& number = Kit::Note(rate).Width(120);
  // This readout has its own component, so it does not depend on whether the window is shown.
  number.object->Add<ShowFPS>().fpsText = number;
}

void AddSoundTab(Widget& page, TovraSettingsUIBinder& binder) {
  binder.volumeSlider = AddSlider(page, "بلندی صدا", binder.volumeText);
  binder.muteToggle = Kit::Switch(page, "بی\u200cصدا");
}

void AddAccountTab(Widget& page, TovraSettingsUIBinder& binder) {
  AddValue(page, "شناسه بازیکن", binder.userIdText);
  AddValue(page, "آخرین همگام\u200cسازی", binder.lastSyncText);
  Panel& buttons = Kit::Row(page);
  Button& copy = Kit::TextButton(buttons, "کپی شناسه");
  // Shows the message and nothing more; the button goes to the binder for the copying.
  copy.OnClick([] { ToastManager::ShowToast("شناسه کپی شد"); });
  binder.copyUserIdButton = copy;
  binder.syncButton = Kit::TextButton(buttons, "همگام\u200cسازی");
  Panel& account = Kit::Row(page);
  // Accounts live on this device only, so these say so rather than doing nothing.
  binder.restoreButton = Kit::TextButton(account, "بازیابی حساب").OnClick([] {
    ToastManager::ShowToast("بازیابی حساب در این نسخه نیست؛ داده\u200cها روی همین دستگاه می\u200cمانند");
  });
  binder.loginLogoutButton = Kit::TextButton(account, "ورود / خروج").OnClick([] {
    ToastManager::ShowToast("ورود به حساب در این نسخه نیست؛ با ثبت\u200cنام در پروفایل نامت ثبت می\u200cشود");
  });
}

// These buttons get no click handler here, so the binder field is what ties each of them to an
// action.
void AddLinksTab(Widget& page, TovraSettingsUIBinder& binder) {
  Kit::Note(page, "ما را دنبال کن و با پشتیبانی در تماس باش.");
  Panel& social = Kit::Row(page);
  binder.telegramButton = Kit::TextButton(social, "تلگرام", "send");
  binder.whatsappButton = Kit::TextButton(social, "واتس\u200cاپ", "send");
  binder.instagramButton = Kit::TextButton(social, "اینستاگرام", "link");
  binder.emailButton = Kit::TextButton(social, "ایمیل پشتیبانی", "mail");
  Panel& stores = Kit::Row(page);
  binder.cafeBazaarButton = Kit::TextButton(stores, "کافه\u200cبازار", "market");
  binder.myketButton = Kit::TextButton(stores, "مایکت", "market");
  binder.rateGameButton = Kit::PrimaryButton(stores, "امتیاز به توورا", "star");
}

Object& AddFrameRateWindow(Canvas& canvas) {
  Panel& window = Kit::Stack(canvas).Paint(kPanel).Round(kRadius).Border(kEdge, 2).Named("FPSDisplay");
  // In the empty top strip, clear of the buttons at the top left of the garage and of the driving screen, and above
  // the close button of any dialog.
  Kit::Text(window).Fill();
  window.object->Add<FPSDisplay>().startRect = {340, 16, 160, 56};
  // Starts hidden; the switch on the performance page shows it.
  return *window.Hidden().object;
}

}  // namespace

void AddSettings() {
  Object& object = NewObject("TovraSettingsManager");
  Canvas& canvas = Kit::Screen(object, kSurvivorOrder);
  canvas.Fill();
  // The manager sets the listener's volume, which is what the player hears; given the mixer too, it would also set
  // the mixer's master volume, which scales the listener's a second time.
  auto& manager = object.Add<TovraSettingsManager>();
  // Sits on the manager's object, so the messages last as long as the settings do.
  object.Add<ToastManager>();

  const Kit::Sheet panel = Kit::Dialog(canvas, "تنظیمات", kPanelWidth, kPanelHeight);
  manager.settingsPanel = panel.root.object;
  auto& binder = panel.root.object->Add<TovraSettingsUIBinder>();
  binder.manager = manager;
  // The dialog's own close button counts as leaving without saving; keeping changes takes one of
  // the two save buttons in the footer.
  binder.backWithoutSaveButton = panel.close;
  auto& tabs = panel.root.object->Add<TovraSimpleTabs>();

  // The callback holds a reference to the tabs component, which sits on the same panel as the
  // chips that call it.
  const std::vector<Toggle*> chips = Kit::Tabs(panel.body, {"تصویر", "کارایی", "صدا", "حساب", "ارتباط با ما"},
                                               [&tabs](int page) { tabs.ShowPage(page); });
  for (Toggle* chip : chips) tabs.tabs.emplace_back(chip);
  // The lists share one stack, in the same place, and the stack takes the spare height so that the
  // footer stays below it.
  Panel& pages = Kit::Stack(panel.body).FillHeight().FillWidth();
  std::vector<Widget*> lists;
  // The count and the order must match the captions above: chip 1 opens pages[1], which
  // AddSpeedTab fills through lists[1]. A sixth tab needs a caption, a higher bound here and a
  // call that fills its list.
  for (int i = 0; i < 5; ++i) {
    ScrollList& list = Kit::List(pages);
    tabs.pages.emplace_back(list.object);
    lists.push_back(&list);
  }
  AddPictureTab(*lists[0], binder);
  // The window is a child of the canvas and not of the page, so closing the panel or changing the
  // tab does not take it away.
  AddSpeedTab(*lists[1], binder, AddFrameRateWindow(canvas));
  AddSoundTab(*lists[2], binder);
  AddAccountTab(*lists[3], binder);
  AddLinksTab(*lists[4], binder);

  Panel& footer = Kit::Row(panel.body);
  binder.saveAndCloseButton = Kit::PrimaryButton(footer, "ذخیره و بستن", "check");
  binder.saveButton = Kit::TextButton(footer, "ذخیره").OnClick([] { ToastManager::ShowToast("تنظیمات ذخیره شد"); });
  Kit::Spacer(footer);
  binder.resetButton = Kit::TextButton(footer, "بازگشت به پیش\u200cفرض", "reset");
}

// Looks the manager up at each tap instead of capturing one, because the manager can come from an
// earlier scene than the button. With no manager alive, the tap does nothing.
Button& AddSettingsButton(Widget& row) {
  return Kit::IconButton(row, "settings").OnClick([] {
    if (TovraSettingsManager* manager = TovraSettingsManager::Instance) {
      manager->OpenSettingsPanel();
      // Moves the panel last among its siblings on the canvas, after it has been opened.
      if (manager->settingsPanel) manager->settingsPanel->MoveToEnd();
    }
  });
}

}  // namespace Tovra
