/*
 * Builds the four tuning sheets on the right rail: upgrades, looks, stance and driving aids. Each
 * function makes the widgets and stores them in the fields of a component, which does the work
 * behind them. The looks and aids sheets also have to know when another car arrives; a CarFollower
 * takes that from GarageCarBroker and calls the lambda it was given. The looks sheet holds two
 * screens, one for each kind of car, and shows the one that fits. The purchase screens all get the
 * same panel for a lack of coins.
 */
#include "content/garage/tuning_sheets.h"

#include "content/common/sounds.h"
#include "garage/car_ui_controller.h"
#include "garage/car_upgrade_system.h"
#include "garage/car_upgrade_ui.h"
#include "garage/garage_car_broker.h"
#include "garage/tovra_car_customizer.h"
#include "garage/tovra_car_upgrade_garage_ui.h"
#include "garage/tovra_suspension.h"
#include "platform/paint/painter.h"

namespace Tovra {
namespace {

using namespace Theme;

// The order is fixed: front left, front right, rear left, rear right. The wheel height sliders and
// the slider array of the stance sheet both follow it, so a change here needs the same change
// there.
const char* const kWheelNames[] = {"جلو چپ", "جلو راست", "عقب چپ", "عقب راست"};

struct Clips {
  AudioClip click = Sounds::Chime("tuning click", {12}, 0.03F, 0.12F);
  AudioClip bought = Sounds::Chime("tuning bought", {7, 12, 19}, 0.07F, 0.25F);
  AudioClip refused = Sounds::Chime("tuning refused", {2, -3}, 0.09F, 0.2F);
};

// The clips are made on the first call and live until the program ends; the upgrade and looks
// sheets share them.
const Clips& TuningClips() {
  static const Clips clips;
  return clips;
}

// Hands each car that the stand places to a sheet's own wiring, while the sheet is open and when it opens.
class CarFollower : public Component {
 public:
  // Callers assign this after adding the component, so a car may come while it is still empty;
  // Take then does nothing.
  std::function<void(CarController&)> onCar;

  // Pairs with OnDisable: registration and removal use the same key, so a closed sheet is not
  // called for cars that it cannot show.
  void OnEnable() override { GarageCarBroker::Follow(this, &CarFollower::Take); }
  void OnDisable() override { GarageCarBroker::OnCarReady.Remove(this); }

 private:
  void Take(CarController& car) {
    if (onCar) onCar(car);
  }
};

// Shows what a slider stands for, whoever moved it.
class SliderReadout : public Component {
 public:
  Ref<Slider> slider;
  Ref<Label> label;
  // A plain function pointer, so a lambda given to it cannot capture anything.
  std::string (*describe)(float value) = nullptr;

  // Asks the slider every frame instead of listening for changes, so a value set from code shows
  // as well. Until slider, label and function are all there, it does nothing.
  void OnFrame() override {
    if (slider && label && describe) label->text = describe(slider->Value());
  }
};

// Only positive values need a sign added: 3 with " cm" gives "+3 cm", 0 gives "0 cm" and -2 gives
// "-2 cm".
std::string Signed(int value, const char* unit) { return (value > 0 ? "+" : "") + std::to_string(value) + unit; }

Label& Caption(Widget& parent, const std::string& text) { return Kit::Text(parent, text).Bold().FillWidth(); }

// ----- performance

void AddUpgradeSheet(const GarageScreen& garage) {
  const Kit::Sheet sheet = garage.AddSideSheet("upgrade", "ارتقا");
  auto& panel = sheet.root.object->Add<TovraCarUpgradeGarageUI>();
  panel.audioSource = sheet.root.object->Add<AudioSource>();
  panel.clickClip = TuningClips().click;
  panel.buySuccessClip = TuningClips().bought;
  panel.buyFailClip = TuningClips().refused;
  panel.notEnoughCoinsPanel = garage.notEnoughCoins.object;

  ScrollList& list = Kit::List(sheet.body);
  // The last three parameters are the panel's own fields, taken by reference, so one call both
  // builds a row and wires it.
  const auto statRow = [&](const std::string& caption, Ref<Slider>& slider, Ref<Label>& level, Ref<Label>& value) {
    Panel& card = Kit::Column(list).Paint(kRaised).Round(kRadius).Pad(kMargin, 10).Gap(4);
    Panel& top = Kit::Row(card);
    Caption(top, caption);
    level = Kit::Note(top).Paint(kAccent);
    value = Kit::Note(card);
    slider = Kit::Handle(card);
  };
  statRow("موتور", panel.engineSlider, panel.engineLevelText, panel.engineValueText);
  statRow("سرعت نهایی", panel.maxSpeedSlider, panel.maxSpeedLevelText, panel.maxSpeedValueText);
  statRow("ترمز", panel.brakeSlider, panel.brakeLevelText, panel.brakeValueText);
  statRow("هندلینگ", panel.handlingSlider, panel.handlingLevelText, panel.handlingValueText);
  const auto featureRow = [&](const std::string& caption, Ref<Toggle>& toggle, Ref<Label>& text) {
    Panel& card = Kit::Column(list).Paint(kRaised).Round(kRadius).Pad(kMargin, 6).Gap(0);
    toggle = Kit::Switch(card, caption);
    text = Kit::Note(card);
  };
  featureRow("نیترو", panel.nitroToggle, panel.nitroPriceText);
  featureRow("بک\u200cفایر اگزوز", panel.backfireToggle, panel.backfirePriceText);
  featureRow("حالت اسپرت", panel.sportDrivingExperienceToggle, panel.sportDrivingExperiencePriceText);

  Panel& totals = Kit::Row(sheet.body);
  panel.totalPriceText = Kit::Text(totals).Bold().Paint(kAccent).FillWidth();
  panel.coinsText = Kit::Note(totals);
  Panel& footer = Kit::Row(sheet.body);
  panel.buyButton = Kit::PrimaryButton(footer, "خرید ارتقا", "coin").FillWidth();
  panel.backButton = Kit::TextButton(footer, "بازگشت", "reset");
}

// ----- catalogue looks

Picture Swatch() {
  static const Picture picture = Painter(64, 64).Box({0, 0, 64, 64}, kWhite, 14).Finish();
  return picture;
}

// Fills `shop` with the widgets of its screen and returns the root, which AddLooksSheet switches
// on or off to suit the car.
Panel& AddCatalogueLooks(Widget& parent, TovraCarCustomizer& shop, const GarageScreen& garage) {
  Panel& root = Kit::Column(parent).FillHeight().Named("CatalogueLooks");
  Panel& top = Kit::Row(root);
  shop.categoryTitleText = Kit::Text(top).Bold().FillWidth();
  shop.backButton = Kit::TextButton(top, "برگشت", "right");
  ScrollList& list = Kit::List(root);
  shop.contentRoot = Kit::Grid(list, 2);
  // A template's builder may run after this function has returned, so these three lambdas capture
  // nothing. Captions stay empty here, as they depend on the category or item.
  shop.categoryButtonTemplate = Kit::WidgetTemplate("CategoryButton", [](Widget& grid) -> Widget& {
    Button& button = Kit::TextButton(grid, "");
    button.AtLeast(0, 72);
    return button;
  });
  shop.itemButtonTemplate =
      Kit::WidgetTemplate("ItemButton", [](Widget& grid) -> Widget& { return Kit::TextButton(grid, ""); });
  shop.colorButtonTemplate = Kit::WidgetTemplate("ColorButton", [](Widget& grid) -> Widget& {
    Button& button = grid.Child<Button>("ColorButton").Paint(kControl).Round(kRadius).AtLeast(0, kTouch).Pad(8);
    button.Arrange(Flow::Row).Justify(Align::Center);
    Image& swatch = button.Child<Image>("Swatch").Size(40, 40);
    swatch.picture = Swatch();
    return button;
  });
  Panel& footer = Kit::Row(root);
  shop.selectedItemPriceText = Kit::Text(footer).Bold().FillWidth();
  shop.buyButton = Kit::PrimaryButton(footer, "خرید", "coin");
  shop.coinsText = Kit::Note(root);
  shop.notEnoughCoinsPanel = garage.notEnoughCoins.object;
  return root;
}

// ----- the older cars' looks

struct OlderSlotLayout {
  const char* partName;
  const char* caption;
  // Runs beside `prices`: item i costs prices[i], so the third spoiler costs 1400. The first item
  // of each slot costs 0. Both lists must have the same length.
  std::vector<const char*> items;
  std::vector<int> prices;
};

const std::vector<OlderSlotLayout>& OlderSlots() {
  static const std::vector<OlderSlotLayout> slots = {
      {"Spoiler", "بال عقب", {"بدون بال", "لبه\u200cای", "بال اسپرت"}, {0, 700, 1400}},
      {"BumperFront", "سپر جلو", {"کارخانه", "اسپرت"}, {0, 1200}},
      {"BumperRear", "سپر عقب", {"کارخانه", "اسپرت"}, {0, 1100}},
      {"Wheel", "رینگ", {"فولادی", "پنج پره", "توری"}, {0, 900, 1600}},
      {"Hood", "کاپوت", {"ساده", "هواکش"}, {0, 800}},
      {"RoofRack", "باربند", {"بدون باربند", "باربند"}, {0, 600}},
      {"TowHook", "قلاب یدک", {"بدون قلاب", "قلاب"}, {0, 400}},
      {"Antenna", "آنتن", {"بدون آنتن", "آنتن بلند"}, {0, 300}},
      {"Exhaust", "اگزوز", {"تک", "دوقلو", "چهارتایی"}, {0, 700, 1500}},
  };
  return slots;
}

// Adds one button per colour, in the order given, so that the new buttons match `colors` by
// position, and returns the button that buys.
Button& Swatches(Widget& parent, std::vector<Ref<Button>>& buttons, const std::vector<Color>& colors) {
  Panel& grid = Kit::Grid(parent, 5);
  for (Color color : colors) {
    Button& swatch = grid.Child<Button>("Swatch").Paint(color).Round(kRadius).Size(Widget::kFill, kTouch);
    swatch.Border(kEdge, 2);
    buttons.emplace_back(swatch);
  }
  return Kit::PrimaryButton(parent, "خرید این رنگ", "coin");
}

// The screen has two levels under one root: a grid of sections, and the holder `details` with one
// panel for each section. It starts on the grid.
Panel& AddOlderLooks(Widget& parent, const GarageScreen& garage) {
  Panel& root = Kit::Column(parent).FillHeight().Named("OlderLooks");
  auto& screen = root.object->Add<CarUIController>();
  screen.notEnoughCoinsPanel = garage.notEnoughCoins.object;

  Panel& sections = Kit::Grid(Kit::List(root), 2);
  // The grid's parent is handed over rather than the grid, so that the list round it is hidden
  // too.
  screen.custom1Panel = sections.ParentWidget()->object;
  Panel& details = Kit::Column(root).FillHeight();
  screen.custom2RootPanel = details.object;
  const auto back = [&screen, &details](Widget& panel) {
    Kit::TextButton(panel, "برگشت", "right").OnClick([&screen, &details] {
      // The panels made by `extra` never enter partsUI, so this hides each child of the holder
      // itself instead of leaving that to the screen.
      for (Object* child : details.object->Children()) child->SetActive(false);
      details.object->SetActive(false);
      screen.BackToMain();
    });
  };

  for (const OlderSlotLayout& layout : OlderSlots()) {
    PartUI_SingleBuy slot{.partName = layout.partName, .prices = layout.prices};
    Panel& panel = Kit::Column(details).FillHeight();
    slot.panel = panel.object;
    Panel& top = Kit::Row(panel);
    Caption(top, layout.caption);
    back(top);
    Panel& items = Kit::Grid(panel, 2);
    for (const char* item : layout.items) slot.previewButtons.emplace_back(Kit::TextButton(items, item));
    Kit::Spacer(panel);
    Panel& footer = Kit::Row(panel);
    slot.priceText = Kit::Text(footer).Bold().FillWidth();
    slot.buyButton = Kit::PrimaryButton(footer, "خرید");
    // The list takes a copy, so the slot must be complete before this line; a field set later
    // would not reach the screen.
    screen.partsUI.push_back(slot);
    const std::string name = layout.partName;
    Kit::TextButton(sections, layout.caption).OnClick([&screen, &details, name] {
      // The holder has to be switched on as well, because a panel inside an inactive holder does
      // not show.
      details.object->SetActive(true);
      screen.OpenSectionPanel(name);
    });
  }

  // Makes a section that has no part slot behind it, such as paint or glass. Its button hides the
  // list, shows the holder and leaves just its own panel on. The captured `panel` refers to the
  // widget, which outlives this call.
  const auto extra = [&](const std::string& caption) -> Panel& {
    Panel& panel = Kit::Column(details).FillHeight();
    Panel& top = Kit::Row(panel);
    Caption(top, caption);
    back(top);
    Kit::TextButton(sections, caption).OnClick([&screen, &details, &panel] {
      SetActive(screen.custom1Panel, false);
      details.object->SetActive(true);
      for (Object* child : details.object->Children()) child->SetActive(child == panel.object);
    });
    return panel;
  };
  const std::vector<Color> paints = {
      Color::Hex(0xEDEBE4), Color::Hex(0x1A1B22), Color::Hex(0xC0392B), Color::Hex(0x1B58D0), Color::Hex(0x62BBA8),
      Color::Hex(0xF2B705), Color::Hex(0x2E8B57), Color::Hex(0x8E44AD), Color::Hex(0x9AA3AD), Color::Hex(0xE8640F)};
  Panel& body = extra("رنگ بدنه");
  screen.buyBodyColorButton = Swatches(body, screen.bodyColorButtons, paints);
  Kit::Note(body, Format("هر رنگ {0:N0} سکه", CarUIController::kBodyColorPrice));
  Panel& rims = extra("رنگ رینگ");
  screen.buyRimColorButton = Swatches(
      rims, screen.rimColorButtons,
      {Color::Hex(0xC9CDD2), Color::Hex(0x2B2D31), Color::Hex(0xD4AF37), Color::Hex(0xB87333), Color::Hex(0xE74C3C)});
  Kit::Note(rims, Format("هر رنگ {0:N0} سکه", CarUIController::kRimColorPrice));
  Panel& glass = extra("شیشه");
  screen.buyGlassColorButton = Swatches(
      glass, screen.glassColorButtons,
      {Color::Hex(0x20262E), Color::Hex(0x2C3E50), Color::Hex(0x145A32), Color::Hex(0x4A235A), Color::Hex(0x7F8C8D)});
  Kit::Note(glass, Format("هر رنگ {0:N0} سکه", CarUIController::kGlassColorPrice));
  Caption(glass, "شفافیت شیشه");
  screen.glassTransparencySlider = Kit::Handle(glass);
  // A wheel's name shares a line with its slider, which leaves the price room to read on one line, above the reset.
  Panel& heights = extra("ارتفاع چرخ");
  // One slider for each wheel, in the order of kWheelNames. The range is uneven, so 0 lies a
  // quarter of the way along: 0.05 / 0.20.
  for (const char* wheel : kWheelNames) {
    Panel& line = Kit::Row(heights);
    Kit::Note(line, wheel).Width(88);
    Slider& slider = Kit::Handle(line).Range(-0.05F, 0.15F).FillWidth();
    screen.wheelHeightSliders.emplace_back(slider);
  }
  Kit::Spacer(heights);
  screen.buyHeightButton = Kit::PrimaryButton(heights, "ذخیره ارتفاع - ۵۰۰ سکه", "coin");
  screen.resetHeightButton = Kit::TextButton(heights, "بازنشانی", "reset");
  // This has to follow the last section, or a panel made after it would start out active.
  for (Object* child : details.object->Children()) child->SetActive(false);
  details.object->SetActive(false);
  // Each older car that arrives is set up at once, and the screen starts again from its list of sections.
  root.object->Add<CarFollower>().onCar = [&screen, &details](CarController& car) {
    CarCustomizer* looks = car.object->Get<CarCustomizer>();
    // A car without this component changes nothing here; the looks sheet hides this screen for
    // such a car.
    if (!looks) return;
    screen.currentCar = looks;
    screen.LoadItems();
    details.object->SetActive(false);
    screen.BackToMain();
  };
  return root;
}

void AddLooksSheet(const GarageScreen& garage) {
  const Kit::Sheet sheet = garage.AddSideSheet("paint", "ظاهر");
  auto& shop = sheet.root.object->Add<TovraCarCustomizer>();
  shop.audioSource = sheet.root.object->Add<AudioSource>();
  shop.clickSfx = TuningClips().click;
  shop.buySuccessSfx = TuningClips().bought;
  shop.buyFailSfx = TuningClips().refused;
  shop.mainPanel = sheet.root.object;  // back from the list of categories closes the sheet
  Panel& catalogue = AddCatalogueLooks(sheet.body, shop, garage);
  Panel& older = AddOlderLooks(sheet.body, garage);
  Label& none = Kit::Text(sheet.body, "این ماشین قطعه\u200cی قابل تعویض ندارد.");
  // Each car carries one generation of looks; the sheet shows the screen of that one.
  sheet.root.object->Add<CarFollower>().onCar = [&catalogue, &older, &none](CarController& car) {
    // Exactly one of the three is shown. A car with a CarCustomizer gets the older screen even if
    // it has catalogue parts as well, and a car with neither gets the note.
    const bool hasOlder = car.object->Get<CarCustomizer>() != nullptr;
    const bool hasCatalogue = !hasOlder && car.object->GetInChildren<TovraMeshCategory>(Search::All) != nullptr;
    catalogue.object->SetActive(hasCatalogue);
    // Switching this on also enables the CarFollower on its root, which then sets the screen up
    // for the car.
    older.object->SetActive(hasOlder);
    none.object->SetActive(!hasOlder && !hasCatalogue);
  };
}

// ----- stance

void AddStanceSheet(const GarageScreen& garage) {
  const Kit::Sheet sheet = garage.AddSideSheet("stance", "ارتفاع و کمبر");
  ScrollList& list = Kit::List(sheet.body);
  const auto section = [&list](const std::string& title, WheelSliders& panel, std::string (*describe)(float)) {
    Panel& card = Kit::Column(list).Paint(kRaised).Round(kRadius).Pad(kMargin, 10).Gap(4);
    Caption(card, title);
    // Pointers to the panel's four fields, in the order of kWheelNames, let the loop fill them by
    // index.
    Ref<Slider>* sliders[] = {&panel.frontLeftSlider, &panel.frontRightSlider, &panel.rearLeftSlider,
                              &panel.rearRightSlider};
    for (int wheel = 0; wheel < 4; ++wheel) {
      Panel& line = Kit::Row(card);
      Kit::Note(line, kWheelNames[wheel]).FillWidth();
      auto& readout = line.object->Add<SliderReadout>();
      readout.label = Kit::Note(line).Paint(kAccent);
      readout.describe = describe;
      *sliders[wheel] = readout.slider = Kit::Handle(card);
      // A pair's switch comes after its second slider: index 1 completes the front pair, index 3
      // the rear one.
      if (wheel == 1) panel.frontLockToggle = Kit::Switch(card, "هر دو چرخ جلو با هم");
      if (wheel == 3) panel.rearLockToggle = Kit::Switch(card, "هر دو چرخ عقب با هم");
    }
    // The locks start on, set silently so that building the sheet does not count as a change by
    // the player.
    panel.frontLockToggle->SetOnSilently(true);
    panel.rearLockToggle->SetOnSilently(true);
  };
  // The readout turns the offset round and scales it to centimetres: an offset of 0.03 reads "-3
  // cm".
  Object& heights = sheet.root.object->AddChild("RideHeight");
  section("ارتفاع", heights.Add<TovraSuspensionUI>(),
          // Raising a wheel lowers the body, and the readout tells the body's height: plus for higher.
          [](float value) { return Signed(RoundToInt(-Suspension::HeightOffset(value) * 100), " cm"); });
  Object& camber = sheet.root.object->AddChild("Camber");
  section("کمبر", camber.Add<TovraCamperAngleUI>(),
          [](float value) { return Signed(RoundToInt(Suspension::CamberOf(value)), "°"); });
  Kit::Note(sheet.body, "وسط هر نوار یعنی حالت کارخانه؛ تغییرها رایگان\u200cاند.");
}

// ----- driving aids

void AddAidsSheet(const GarageScreen& garage) {
  const Kit::Sheet sheet = garage.AddSideSheet("shield", "کمک\u200cراننده");
  // The store restores every car that the stand places, so it lives outside the sheet, which starts hidden.
  NewObject("CarUpgradeSystem").Add<CarUpgradeSystem>();
  // The screen and its follower share a child of the sheet, so cars reach them only while the
  // sheet is open, in contrast to the store above.
  Object& holder = sheet.root.object->AddChild("Aids");
  auto& screen = holder.Add<CarUpgradeUI>();
  holder.Add<CarFollower>().onCar = [&screen](CarController& car) { screen.SetActiveCar(&car); };
  screen.notEnoughCoinsPanel = garage.notEnoughCoins.object;
  screen.nameText = Kit::Note(sheet.header);
  ScrollList& list = Kit::List(sheet.body);
  // Nitro, the exhaust flame, top speed, brakes and engine torque belong to the upgrade sheet: the car's own upgrades
  // put them back a frame after every placement, so the store's values of them would not last, and none is offered.
  const std::tuple<int, const char*, Ref<Toggle>*> switches[] = {{0, "کنترل کشش", &screen.TCS},
                                                                 {1, "ترمز ضدقفل", &screen.ABS},
                                                                 {2, "کنترل پایداری", &screen.ESP},
                                                                 {3, "کمک فرمان", &screen.SH},
                                                                 {4, "ضدفرمان", &screen.counterSteering},
                                                                 {6, "توربو", &screen.turbo},
                                                                 {8, "محدودکننده دور", &screen.revLimiter}};
  // Indexed by control, not by row: turbo is control 6 and costs 2500. Controls 5 and 7 have no
  // switch, so their price is 0 and their places in buyButtons stay empty.
  const int prices[] = {600, 500, 700, 400, 400, 0, 2500, 0, 300};
  // Each switch above the button that unlocks it for this car; button i unlocks control i.
  screen.buyButtons.resize(std::size(prices));
  // The list of buttons must have its full size by now, since they are written by index and the
  // indices leave gaps.
  for (const auto& [index, caption, toggle] : switches) {
    Panel& row = Kit::Column(list).Paint(kRaised).Round(kRadius).Pad(kMargin, 8);
    *toggle = Kit::Switch(row, caption);
    Panel& line = Kit::Row(row);
    Kit::Spacer(line);
    screen.buyButtons[size_t(index)] = Kit::TextButton(line, "", "lock");
  }
  screen.upgradePrices.assign(std::begin(prices), std::end(prices));
}

}  // namespace

// The order of the calls is the order of the buttons on the right rail, below the market's, which
// BuildGarageScene adds first.
void AddTuningSheets(const GarageScreen& garage) {
  AddUpgradeSheet(garage);
  AddLooksSheet(garage);
  AddStanceSheet(garage);
  AddAidsSheet(garage);
}

}  // namespace Tovra
