/*
 * Assembles the part that driving scenes share: services, result tracker, start point, chase
 * camera, daylight and the driver's screen. BuildDrivingScene creates them in dependency order and
 * returns references to them, so that features can attach their own parts later. The upgrade
 * readout and the online part are added last, as they take the finished screen and scene.
 */
#include "content/driving/driving_scene.h"

#include "content/cars/car_templates.h"
#include "content/driving/drive_result_tracker.h"
#include "content/driving/driver_controls.h"
#include "content/garage/upgrade_readout.h"
#include "content/online/online_screens.h"
#include "content/shell/settings_screen.h"

namespace Tovra {
namespace {

using namespace Theme;

DrivingScreen AddScreen(const PlayerServices& services) {
  Canvas& canvas = Kit::Screen(NewObject("DrivingScreen"));
  Panel& controls = Kit::Stack(canvas).Fill().Pad(24).Named("Controls");
  AddDriverControls(controls);
  // The steering buttons below are 120 tall, so 136 leaves a gap of 16 above them.
  Panel& carButtons = Kit::RowLeftToRight(controls).At(Anchor::kBottomLeft, {0, 136});

  Panel& top = Kit::Stack(canvas).Fill().Pad(kMargin);
  Panel& right = Kit::Column(top).AlignItems(Align::Start).At(Anchor::kTopRight);
  Panel& wallets = Kit::Row(right).Height(kTouch);
  services.AddWalletLabels(wallets);
  // Start is the right-hand side in this layout, so End keeps this column's items against the left
  // edge.
  Panel& left = Kit::Column(top).AlignItems(Align::End).At(Anchor::kTopLeft);
  Panel& menu = Kit::RowLeftToRight(left);
  Button& back = services.LeadTo(Kit::IconButton(menu, "garage").Keys({Key::Escape}), "Garage");
  AddSettingsButton(menu);
  // Members are initialized in the order written, and the calls in here add panels: the column
  // under the wallets follows their row, and the dialogs come last on the canvas, in front of the
  // rest.
  return {.canvas = canvas,
          .wallets = wallets,
          .underWallets = Kit::Column(right).AlignItems(Align::Start),
          .menu = menu,
          .underMenu = Kit::Column(left).AlignItems(Align::End),
          .lines = Kit::Column(top).AlignItems(Align::Center).Gap(4).Width(480).At(Anchor::kTop),
          .controls = controls,
          .carButtons = carButtons,
          .dialogs = Kit::Stack(canvas).Fill(),
          .back = back};
}

GameCarSpawner& AddSpawner(Object& startPoint) {
  auto& spawner = startPoint.Add<GameCarSpawner>();
  spawner.carTemplates = PlayerCarTemplates();
  spawner.spawnPoint = startPoint;
  return spawner;
}

}  // namespace

DrivingScene BuildDrivingScene(const DrivingOptions& options) {
  const PlayerServices services = AddPlayerServices();
  AddDriveResultTracker();
  Object& startPoint = NewObject("StartPoint", options.start, Euler(0, options.heading, 0));
  // ToWorld applies the heading, so the camera begins 5.6 behind the car and 2.3 above it
  // whichever way the car faces: from the origin at heading 180 it stands at (0, 2.3, 5.6).
  Object& rig = NewObject("ChaseCamera", startPoint.ToWorld({0, 2.3F, -5.6F}), startPoint.Rotation());
  const DrivingScene scene{.services = services,
                           .daylight = AddDaylight(),
                           .startPoint = startPoint,
                           .spawner = options.spawnsSelectedCar ? &AddSpawner(startPoint) : nullptr,
                           .chase = rig.Add<ChaseCamera>(),
                           .camera = rig.AddChild("Camera").Add<Camera>(),
                           .screen = AddScreen(services)};
  AddUpgradeReadout(scene.screen);
  AddOnlineDriving(scene);
  return scene;
}

}  // namespace Tovra
