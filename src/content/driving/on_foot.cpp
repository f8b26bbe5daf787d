/*
 * Connects one TovraVehicleCharacterManager to all it needs for changing between driving and
 * walking: the character templates, both cameras, the driver's controls, and a second screen with
 * joystick, stance buttons and a button to get in. The functions here build and hand over; the
 * change itself is the manager's work. The driving scene must be complete first, since its panels
 * and camera are used.
 */
#include "content/driving/on_foot.h"

#include "content/driving/walker_figure.h"
#include "driving/character/tovra_vehicle_character_manager.h"

namespace Tovra {
namespace {

using namespace Theme;
using namespace Character;
using VehicleIntegration::TovraVehicleCharacterManager;

constexpr float kJoystickSize = 220, kKnobSize = 92;

Button& Control(Widget& parent, const std::string& icon, float size, std::vector<Key> keys) {
  return Kit::IconButton(parent, icon, size).Paint(kGlass).Border(kWhite.WithAlpha(0.3F)).Keys(std::move(keys));
}

TovraTouchJoystick& AddJoystick(Widget& parent) {
  Panel& base = Kit::Stack(parent)
                    .Size(kJoystickSize, kJoystickSize)
                    .Round(kJoystickSize / 2)
                    .Paint(kGlass)
                    .Border(kWhite.WithAlpha(0.3F))
                    .TakePointer()
                    .At(Anchor::kBottomLeft)
                    .Named("Joystick");
  // The knob lets touches through, so a finger that lands on it reaches the base, where the
  // joystick component sits.
  Panel& knob = Kit::Stack(base)
                    .Size(kKnobSize, kKnobSize)
                    .Round(kKnobSize / 2)
                    .Paint(kWhite.WithAlpha(0.75F))
                    .IgnorePointer()
                    .At(Anchor::kCenter);
  auto& joystick = base.object->Add<TovraTouchJoystick>();
  joystick.background = base;
  joystick.handle = knob;
  // (220 - 92) / 2 = 64, the travel at which the knob's edge meets the rim of the base.
  joystick.handleRange = (kJoystickSize - kKnobSize) / 2;
  return joystick;
}

}  // namespace

void AddOnFoot(const DrivingScene& scene) {
  auto& manager = NewObject("VehicleCharacterManager").Add<TovraVehicleCharacterManager>();
  manager.walkingCharacterTemplate = WalkerTemplate();
  manager.seatedCharacterTemplate = SeatedDriverTemplate();
  manager.characterTemplate = manager.walkingCharacterTemplate;
  // The chase camera's object is the parent of the scene's camera, so switching it off takes that
  // camera along.
  manager.vehicleCameraObject = scene.chase.object;
  // The exit button sits in the car buttons row, which is inside these controls, so it comes and
  // goes with them.
  manager.vehicleObjectsToToggle.emplace_back(scene.screen.controls.object);
  manager.exitVehicleButton = Control(scene.screen.carButtons, "person", 64, {Key::Enter});

  // Below the driver's screen, so that its menu and wallets stay in front.
  Canvas& canvas = Kit::Screen(NewObject("OnFootScreen"), kSceneOrder - 1);
  manager.characterCanvas = canvas.object;
  // Added before the controls, so it lies behind them and receives the touches that no button or
  // joystick takes.
  Panel& touchArea = Kit::Stack(canvas).Fill().TakePointer().Named("CameraTouchArea");
  touchArea.object->Add<CameraTouchForwarder>();
  Panel& controls = Kit::Stack(canvas).Fill().Pad(24);
  AddJoystick(controls);
  Panel& buttons = Kit::Row(controls).Gap(kMargin).AlignItems(Align::End).At(Anchor::kBottomRight);
  Panel& stance = Kit::Column(buttons).Gap(kMargin).AlignItems(Align::Center);
  Button& run = Control(stance, "run", 80, {Key::LeftShift});
  run.object->Add<TovraRunToggleButton>();
  manager.runToggleButton = run;
  manager.sitButton = Control(stance, "sit", 80, {Key::Backspace});
  manager.jumpButton = Control(buttons, "jump", 112, {Key::Space});
  // Enter gets in here and gets out on the exit button; the two belong to different screens, one
  // for each state.
  Button& mount = Kit::PrimaryButton(controls, "سوار شو", "wheel").Keys({Key::Enter}).At(Anchor::kBottom, {0, 24});
  manager.mountVehicleButton = mount;

  Object& camera = NewObject("OnFootCamera");
  camera.Add<Camera>().nearClip = 0.1F;
  camera.Add<TovraCharacterCamera>();
  manager.characterCameraObject = camera;
}

}  // namespace Tovra
