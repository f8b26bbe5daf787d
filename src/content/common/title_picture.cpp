/*
 * Paints the title picture in code, from back to front: sky, stars, sun, two mountain ranges,
 * skyline, road, car and lettering. Each step covers part of the one before, so their order
 * matters. The stars, ridges and buildings draw on one random source with a fixed seed, so an
 * extra draw in one of them changes everything random after it. TitlePicture paints once and keeps
 * the result.
 */
#include "content/common/title_picture.h"

#include "content/kit/theme.h"
#include "platform/core/random.h"
#include "platform/paint/painter.h"

namespace Tovra {
namespace {

constexpr float kWidth = 1600, kHeight = 900, kMiddle = kWidth / 2, kHorizon = 560;
constexpr Color kDark = Color::Hex(0x14121F), kLamp = Color::Hex(0xFFC864);

// The ridge starts and ends on the horizon, which closes the polygon along it. The exponential
// adds one tall peak around x = 330, down to about 0.37 of its height 150 pixels to either side.
// The height also shifts the sine, so two ranges do not rise and fall together.
void PaintMountains(Painter& painter, RandomSource& random, float height, Color color) {
  std::vector<Vec2> ridge{{0, kHorizon}};
  for (int x = 0; x <= int(kWidth); x += 50) {
    const float at = float(x), peak = std::exp(-std::pow((at - 330) / 150, 2.F));
    ridge.emplace_back(
        at, kHorizon - height * (0.55F + 0.2F * std::sin(at / 130 + height) + 0.7F * peak) - random.Range(0, 22));
  }
  ridge.emplace_back(kWidth, kHorizon);
  painter.Polygon(ridge, color);
}

void PaintSkyline(Painter& painter, RandomSource& random) {
  constexpr Color kWall = Color::Hex(0x2A1E3A);
  painter.Polygon({{1176, kHorizon}, {1186, 330}, {1194, 330}, {1204, kHorizon}}, kWall)
      .Box({1162, 312, 56, 28}, kWall, 13);
  painter.Line({{1190, 312}, {1190, 245}}, 3, kWall)
      .Circle({560, 482}, 40, kWall)
      .Line({{560, 445}, {560, 422}}, 3, kWall);
  // The pair stands evenly about the dome at x = 560, with centres at 503 and 617.
  for (const float x : {498.F, 612.F}) painter.Box({x, 420, 10, 140}, kWall, 5).Box({x - 4, 444, 18, 7}, kWall);
  for (float x = 0; x < kWidth;) {
    // Buildings grow towards the edges, by up to 104 pixels at x = 0, and stay between 30 and 70
    // in the middle, so the sun shows above them.
    const float width = random.Range(36, 72),
                height = random.Range(30, 70) + std::abs(x - kMiddle) * random.Range(0, 0.13F);
    painter.Box({x, kHorizon - height, width, height}, kWall);
    // Starting at 1 and stopping short of the full count keeps the windows inside the walls. A
    // building 36 wide and 30 high has one row of two places, each lit one time in four.
    for (int row = 1; row < int(height / 13); ++row) {
      for (int column = 1; column < int(width / 11); ++column) {
        if (random.Chance(0.25F))
          painter.Box({x + float(column) * 11 - 2, kHorizon - float(row) * 13 - 5, 4, 6}, kLamp);
      }
    }
    // One pixel of overlap, so that no sky shows between neighbours.
    x += width - 1;
  }
}

void PaintRoad(Painter& painter) {
  // A point of the road, `side` lanes from the middle and `near` of the way from the horizon to the viewer.
  const auto at = [](float side, float near) {
    // A lane is 14 pixels wide at the horizon and 534 at the lower edge, where the road's 1.5
    // lanes to each side just span the picture.
    return Vec2(kMiddle + side * (14 + 520 * near), kHorizon + (kHeight - kHorizon) * near);
  };
  const auto strip = [&](float left, float right, float from, float to, Color color) {
    painter.Polygon({at(left, from), at(right, from), at(right, to), at(left, to)}, color);
  };
  painter.Gradient({0, kHorizon, kWidth, kHeight - kHorizon}, Color::Hex(0x2A1E3A), kDark);
  strip(-1.5F, 1.5F, 0, 1, Color::Hex(0x37304A));
  for (const float side : {-1.45F, 1.45F}) strip(side - 0.015F, side + 0.015F, 0, 1, Theme::kAccent);
  for (int i = 0; i < 9; ++i) {
    // Squaring makes the dashes longer and further apart towards the viewer: the third runs from
    // 0.06 to 0.10 of the way, the eighth from 0.77 to 0.88.
    const float from = std::pow(float(i) / 8, 2.F), to = std::pow((float(i) + 0.5F) / 8, 2.F);
    for (const float side : {-0.5F, 0.5F}) strip(side - 0.012F, side + 0.012F, from, to, kWhite.WithAlpha(0.55F));
  }
}

void PaintCar(Painter& painter) {
  constexpr Color kBody = Color::Hex(0xE8890C), kTail = Color::Hex(0xFF3020);
  // Measures up from the ground line at 700 and sideways from the middle. In `box` below, y is the
  // top edge and the height runs down from it.
  const auto at = [](float x, float y) { return Vec2(kMiddle + x, 700 - y); };
  const auto box = [&](float x, float y, float width, float height) {
    return Rect{kMiddle + x - width / 2, 700 - y, width, height};
  };
  // Smoke and wheels come first, so that the body hides the wheels' upper part.
  for (const float side : {-1.F, 1.F}) {
    for (int puff = 0; puff < 5; ++puff)
      painter.Glow(at(side * (120 + 38 * float(puff)), 14), 44 + 11 * float(puff), kWhite.WithAlpha(0.13F));
    painter.Box(box(side * 88, 40, 42, 46), kBlack, 9).Box(box(side * 112, 104, 22, 12), kBody, 5);
  }
  painter.Polygon({at(-98, 86), at(-70, 138), at(70, 138), at(98, 86)}, kBody.Scaled(0.85F));
  painter.Polygon({at(-82, 94), at(-62, 130), at(62, 130), at(82, 94)}, kDark);
  // The body is 228 wide, which is also a lane's width at the ground line, so the car fills the
  // middle lane.
  painter.Box(box(0, 92, 228, 76), kBody, 18).Box(box(0, 36, 206, 22), kDark, 8).Box(box(0, 104, 214, 7), kDark, 3);
  painter.Box(box(0, 78, 208, 20), kDark, 9).Box(box(0, 52, 56, 15), Color::Hex(0xE8E4DA), 3);
  for (const float side : {-1.F, 1.F})
    painter.Glow(at(side * 72, 68), 52, kTail.WithAlpha(0.45F)).Box(box(side * 72, 74, 54, 12), kTail, 6);
}

Picture Paint() {
  RandomSource random(7);
  Painter painter{int(kWidth), int(kHeight)};
  painter.Gradient({0, 0, kWidth, 300}, Color::Hex(0x15173A), Color::Hex(0x6B3560));
  // Begins with the colour the upper gradient ends in, so no seam shows at 300.
  painter.Gradient({0, 300, kWidth, kHorizon - 300}, Color::Hex(0x6B3560), Color::Hex(0xFF9A3C));
  for (int i = 0; i < 90; ++i)
    painter.Circle({random.Range(0, kWidth), random.Range(0, 240)}, 1.1F, kWhite.WithAlpha(random.Value() * 0.7F));
  painter.Glow({kMiddle, 470}, 380, kLamp.WithAlpha(0.6F)).Circle({kMiddle, 460}, 95, Color::Hex(0xFFE2A0));
  PaintMountains(painter, random, 150, Color::Hex(0x8A4660));
  PaintMountains(painter, random, 90, Color::Hex(0x552F52));
  PaintSkyline(painter, random);
  PaintRoad(painter);
  PaintCar(painter);
  painter.Write("توورا", {400, 95, 800, 190}, 130, kWhite).Write("T  O  V  R  A", {400, 280, 800, 44}, 30, kLamp);
  return painter.Finish();
}

}  // namespace

Picture TitlePicture() {
  static const Picture picture = Paint();
  return picture;
}

}  // namespace Tovra
