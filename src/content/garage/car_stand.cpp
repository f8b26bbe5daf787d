/*
 * Furnishes the garage with floor, orbiting camera, car stand, stats card and the buttons for
 * buying and stepping through cars. CarSelector is the centre: it holds the templates, prices and
 * buttons, and its spawn event refreshes the card. The open sheets steer both the camera framing
 * and the fading of the card.
 */
#include "content/garage/car_stand.h"

#include "content/cars/car_templates.h"
#include "content/common/daylight.h"
#include "content/garage/stats_card.h"
#include "garage/garage_camera_orbit.h"
#include "garage/garage_car_broker.h"
#include "garage/sheet_framing.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace Tovra {
namespace {

// Fades the stats card out while a side sheet is open, since the sheet would cover half of it; the sheets show the
// values they change themselves.
class FadesUnderSheets : public Component {
 public:
  Ref<Widget> card, sheets;
  void OnFrame() override {
    if (!card || !sheets) return;
    const bool covered = !sheets->ShownChildren().empty();
    // At 6 per second a full fade takes a sixth of a second, in real time.
    card->opacity = MoveTowards(card->opacity, covered ? 0.F : 1.F, 6 * Time::RealDelta());
    // Follows the sheets at once, so a card still fading out no longer takes touches.
    card->ignoresPointer = covered;
  }
};

}  // namespace

CarSelector& AddCarStand(const GarageScreen& garage) {
  AddDaylight();
  Object& floor = NewObject("Floor");
  // Centred at -1 and 2 thick, so its top is at 0, level with the drawn floor.
  AddBoxCollider(floor, {0, -1, 0}, {40, 2, 40});
  AddMesh(floor, MeshBuilder().Paint(Color::Hex(0x55565A)).Floor(kZero, {40, 40}).Finish(), MakeMaterial());
  Object& object = NewObject("CarStand");
  Object& middle = object.AddChild("OrbitTarget", {0, 0.6F, 0});
  Object& view = NewObject("Camera", {4, 2, 5});
  view.LookAt(middle.Position());
  view.Add<Camera>().fieldOfView = 40;
  auto& orbit = view.Add<GarageCameraOrbit>();
  orbit.target = middle;
  orbit.distance = 7.5F;
  orbit.distanceLimits = {4.5F, 11};
  auto& framing = view.Add<SheetFraming>();
  framing.camera = view.Get<Camera>();
  framing.sheets = garage.sheets;
  Kit::IconButton(garage.tools, "reset").Named("ResetCamera").OnClick(orbit, &GarageCameraOrbit::ResetCamera);

  object.Add<GarageCarBroker>();
  auto& stand = object.Add<CarSelector>();
  stand.spawnPoint = object;
  stand.carTemplates = PlayerCarTemplates();
  // Prices are matched to templates by position, so CarModels and PlayerCarTemplates must keep the
  // same order.
  for (const CarModel& model : CarModels()) stand.carPrices.push_back(model.price);
  stand.errorPanel = garage.notEnoughCoins.object;
  CarStatsUIWithName& stats = AddStatsCard(garage.bottom);
  auto& fades = object.Add<FadesUnderSheets>();
  fades.card = stats.object->Get<Widget>();
  fades.sheets = garage.sheets;
  // A new car on the stand shows on the card at once, rather than at the card's next refresh.
  CarSelector::OnGarageCarSpawned.Bind(&stats, [&stats](CarController&) {
    // Switching the card off and on makes it go through its enabling again, which is what
    // refreshes it.
    stats.SetEnabled(false);
    stats.SetEnabled(true);
  });
  Kit::Spacer(garage.bottom);
  Panel& choice = Kit::Column(garage.bottom).AlignItems(Align::Center);
  stand.buyButton = Kit::TextButton(choice, "");
  stand.buyButtonText = stand.buyButton->label;
  Panel& steps = Kit::Row(choice).Gap(Theme::kMargin);
  // The row runs from the right, so the previous car is the right arrow and the next one the left.
  stand.prevButton = Kit::IconButton(steps, "right").Named("PreviousCar");
  stand.nextButton = Kit::IconButton(steps, "left").Named("NextCar");
  return stand;
}

}  // namespace Tovra
