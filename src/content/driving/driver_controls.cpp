/*
 * Builds the driver's touch controls and the dial between them. Each button is stored in one
 * MobileButtons component on the parent's object, where other code such as the sport layer can
 * look it up, and carries keys as well, so touch and keyboard share a path. The dial is a painted
 * picture with live widgets on top, which a DashboardDisplay holds.
 */
#include "content/driving/driver_controls.h"

#include "content/kit/kit.h"
#include "platform/paint/painter.h"
#include "platform/vehicle/dashboard.h"
#include "platform/vehicle/mobile_buttons.h"

namespace Tovra {
namespace {

using namespace Theme;

constexpr float kDialSize = 148;

Button& Control(Widget& parent, const std::string& icon, float size, std::vector<Key> keys) {
  return Kit::IconButton(parent, icon, size).Paint(kGlass).Border(kWhite.WithAlpha(0.3F)).Keys(std::move(keys));
}

Picture DialFace() {
  constexpr Vec2 kCenter{150, 150};
  Painter painter(300, 300);
  painter.Circle(kCenter, 149, kPanel.WithAlpha(0.72F)).Arc(kCenter, 136, 150, 354, 6, kWhite.WithAlpha(0.4F));
  painter.Arc(kCenter, 136, 356, 390, 6, kBad);
  for (int tick = 0; tick <= 14; ++tick) {
    // Fifteen ticks span 240 degrees from the lower left to the lower right: tick 0 is at 150,
    // tick 7 at 270, straight up, and tick 14 at 390. Tick 12 falls at about 355.7, where the red
    // arc begins, so move both together.
    const float angle = Radians(150 + 240 * float(tick) / 14);
    const Vec2 outward{std::cos(angle), std::sin(angle)};
    // Even ticks are 16 long, odd ones 7; both end at radius 126, inside the arc.
    painter.Line({kCenter + outward * (tick % 2 ? 119.F : 110.F), kCenter + outward * 126.F}, 4,
                 tick >= 12 ? kBad : kText);
  }
  return painter.Finish();
}

void AddDashboard(Widget& parent) {
  // Painted once and reused by later dashboards.
  static const Picture face = DialFace();
  Image& dial = parent.Child<Image>("Dashboard").Size(kDialSize, kDialSize).At(Anchor::kBottom, {0, 12});
  dial.offset.x = 215;  // clear of the car
  dial.picture = face;
  auto& display = dial.object->Add<DashboardDisplay>();
  display.inputs = dial.object->Add<DashboardInputs>();
  // The needle fills the dial and the visible strip is its child at the top edge, so turning the
  // needle about its middle carries the strip round the rim.
  display.needle = Kit::Stack(dial).Fill();
  Kit::Stack(*display.needle).Size(5, 28).Round(2.5F).Paint(kAccent).At(Anchor::kTop, {0, 3});
  display.speedText = Kit::Title(dial, "0").TextSize(38).Centered().At(Anchor::kTop, {0, 32});
  Kit::Note(dial, "km/h").TextSize(13).At(Anchor::kTop, {0, 82});
  display.gearText = Kit::Text(dial, "N").Bold().Paint(kAccent).At(Anchor::kTop, {0, 100});
  display.nitroBar = Kit::Bar(dial, 5).Width(56).Paint(Color::Hex(0x4DB2FF)).At(Anchor::kBottom, {0, 12}).Hidden();
}

}  // namespace

void AddDriverControls(Widget& parent) {
  auto& buttons = parent.object->Add<MobileButtons>();
  // Fixed left to right, because the layout otherwise runs from the right and would swap the two
  // arrows.
  Panel& steering = Kit::RowLeftToRight(parent).Gap(kMargin).At(Anchor::kBottomLeft);
  buttons.left = Control(steering, "left", 120, {Key::Left, Key::A});
  buttons.right = Control(steering, "right", 120, {Key::Right, Key::D});

  Panel& pedals = Kit::Row(parent).Gap(kMargin).AlignItems(Align::End).At(Anchor::kBottomRight);
  Panel& fast = Kit::Column(pedals).Gap(kMargin).AlignItems(Align::Center);
  buttons.nitro = Control(fast, "nitro", 72, {Key::LeftShift});
  buttons.throttle = Control(fast, "throttle", 104, {Key::Up, Key::W}).Height(152).Round(24);
  Panel& slow = Kit::Column(pedals).Gap(kMargin).AlignItems(Align::Center);
  buttons.handbrake = Control(slow, "handbrake", 88, {Key::Space});
  buttons.brake = Control(slow, "brake", 104, {Key::Down, Key::S}).Width(120).Round(24);
  AddDashboard(parent);
}

}  // namespace Tovra
