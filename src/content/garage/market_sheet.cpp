/*
 * Builds the market's side sheet and wires it to a CarMarketPanel. The panel gets its data from
 * Catalogue, its rows from the BuildRow template and its pictures from a booth far away from the
 * room. The tabs choose the category, and each press of the button that opens the sheet refreshes
 * the rows.
 */
#include "content/garage/market_sheet.h"

#include "content/cars/car_templates.h"
#include "garage/market_picture_booth.h"

namespace Tovra {
namespace {

using namespace Theme;

constexpr Vec2 kPictureSize{160, 90};
// Far below the workshop, where the garage's camera never looks.
constexpr Vec3 kBoothSpot{0, -500, 0};

// Hands the parts of a row to a MarketCarItemUI on the row itself. Name, price and figures stay
// blank, because this builds a template and not the row of a certain car.
Widget& BuildRow(Widget& list) {
  Panel& row = Kit::Tile(list).AlignItems(Align::Center).Named("MarketRow");
  auto& item = row.object->Add<MarketCarItemUI>();
  item.carImage = row.Child<Image>("Picture").Size(kPictureSize.x, kPictureSize.y).Round(kRadius);
  Panel& texts = Kit::Column(row).Gap(2).FillWidth();
  item.carNameText = Kit::Text(texts).Bold().SingleLine();
  Panel& price = Kit::Row(texts).Gap(6).AlignItems(Align::Center);
  Kit::Symbol(price, "coin", 20, kAccent);
  item.priceText = Kit::Text(price).Paint(kAccent);
  Panel& figures = Kit::Row(texts).Gap(kMargin);
  item.speedText = Kit::Note(figures).SingleLine();
  item.powerText = Kit::Note(figures).SingleLine();
  Panel& buttons = Kit::Column(row).Gap(6);
  item.actionButton = Kit::TextButton(buttons, "خرید").AtLeast(112, 0);
  item.actionButtonText = item.actionButton->label;
  item.testDriveButton = Kit::TextButton(buttons, "تست رانندگی").AtLeast(112, 0);
  item.testDriveButton->label->TextSize(kNoteSize);  // as narrow as the widest action, to leave the figures room
  return row;
}

// Copies the figures in the order of CarModels, with the top speed rounded to a whole number.
std::vector<MarketCarData> Catalogue() {
  std::vector<MarketCarData> cars;
  for (const CarModel& model : CarModels()) {
    cars.push_back({.carName = model.name,
                    .price = model.price,
                    .speed = RoundToInt(model.topSpeed),
                    .horsePower = model.HorsePower(),
                    .category = model.category});
  }
  return cars;
}

void AddBooth(CarMarketPanel& market) {
  Object& booth = NewObject("MarketPictureBooth", kBoothSpot, Euler(0, 200, 0));
  // The camera's place and its target are given in the booth's own space, so moving or turning the
  // booth keeps the framing.
  Object& lens = NewObject("BoothCamera", booth.ToWorld({-4.3F, 1.5F, 4.8F}));
  lens.LookAt(booth.ToWorld({0, 0.55F, 0}));
  auto& camera = lens.Add<Camera>();
  camera.fieldOfView = 30;
  camera.SetEnabled(false);  // only the booth looks through it
  auto& photographer = booth.Add<MarketPictureBooth>();
  photographer.carTemplates = PlayerCarTemplates();
  photographer.spot = booth;
  photographer.camera = camera;
  photographer.market = market;
}

}  // namespace

CarMarketPanel& AddMarket(const GarageScreen& garage, CarSelector& stand) {
  Button& opener = Kit::MenuButton(garage.rightRail, "market", "بازار");
  const Kit::Sheet sheet = Kit::SideSheet(garage.sheets, "بازار ماشین", 560).OpenedBy(opener);
  // `market` refers to the component, not to a local, so the handlers that capture it may outlive
  // this function.
  auto& market = sheet.root.object->Add<CarMarketPanel>();
  // A car bought or chosen on the stand meanwhile shows on the rows.
  opener.OnClick([&market] { market.RefreshAllItems(); });
  market.cars = Catalogue();
  market.carSelector = stand;
  market.notEnoughCoinsPanel = garage.notEnoughCoins.object;
  // The tab's index goes straight to SetCategory, with 0 for all cars, so reordering the captions
  // would change what each one selects.
  Kit::Tabs(
      sheet.body, {"همه", "ایرانی", "آمریکایی", "آلمانی", "ژاپنی", "فرانسوی", "لوکس", "کلاسیک"},
      [&market](int category) { market.SetCategory(category); }, 4);
  ScrollList& list = Kit::List(sheet.body);
  market.contentParent = list.object;
  market.carItemTemplate = Kit::WidgetTemplate("MarketRow", BuildRow);
  AddBooth(market);
  return market;
}

}  // namespace Tovra
