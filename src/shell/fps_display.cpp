/*
 * Measures the frame rate in two ways: as an average over a period in a draggable window, and as a
 * smoothed figure in a plain label. For the window, OnFrame gathers sums, UpdateNumber turns them
 * into text and color and clears them, and OnAfterFrame applies these along with startRect, which
 * OnDrag moves.
 */
#include "shell/fps_display.h"

#include "platform/ui/ui.h"

namespace Tovra {
namespace {

constexpr Color kFast{0, 1, 0, 1}, kSlow{1, 0, 0, 1}, kVerySlow{1, 0.92156863F, 0.015686275F, 1};
constexpr float kFontSize = 25;

}  // namespace

void FPSDisplay::OnCreate() {
  window = object->Get<Widget>();
  if (window) {
    window->takesPointer = true;
    label = window->object->GetInChildren<Label>(Search::All);
  }
  if (label) label->TextSize(kFontSize).Centered();
}

void FPSDisplay::OnFrame() {
  const float step = Time::Delta();
  if (step > 0) {
    // Dividing the scale by the scaled step gives the real rate: at half speed, a frame of 1/60 s
    // has a step of 1/120, and 0.5 * 120 is 60.
    accum += Time::Scale() / step;
    ++frames;
  } else {
    undefined = true;
  }
}

Routine FPSDisplay::UpdateNumber() {
  while (true) {
    // With no frame counted, or a frame without game time, the average is undefined: the last number stays.
    if (frames > 0 && !undefined) {
      fps = accum / float(frames);
      sFPS = Format("{0:F" + std::to_string(std::clamp(nbDecimal, 0, 10)) + "}", fps);
      // Exactly 30 still counts as fast, and exactly 10 already as very slow.
      color = fps >= 30 ? kFast : fps > 10 ? kSlow : kVerySlow;
    }
    accum = 0;
    frames = 0;
    undefined = false;
    co_await Seconds(frequency);
  }
}

void FPSDisplay::OnAfterFrame() {
  if (!window) return;
  window->anchor = Anchor::kTopLeft;
  window->offset = {startRect.x, startRect.y};
  window->size = {startRect.width, startRect.height};
  const Color tint = updateColor ? color : kWhite;
  window->borderColor = tint.WithAlpha(0.8F);
  if (label) {
    label->text = sFPS;
    label->color = tint;
  }
}

void FPSDisplay::OnDrag(const PointerEvent& event) {
  if (!allowDrag) return;
  const Vec2 moved = Vec2(event.delta.x, -event.delta.y) / Ui::Scale();
  const Vec2 screen = Ui::ScreenUnits();
  // The inner max keeps the upper limit at 0 when the window is wider than the screen.
  startRect.x = Clamp(startRect.x + moved.x, 0, std::max(screen.x - startRect.width, 0.F));
  startRect.y = Clamp(startRect.y + moved.y, 0, std::max(screen.y - startRect.height, 0.F));
}

void ShowFPS::OnFrame() {
  // Moves a tenth of the way to the newest frame time: from 0.020 s, a frame of 0.030 s gives
  // 0.021.
  deltaTime += (Time::RealDelta() - deltaTime) * 0.1F;
  if (fpsText && deltaTime > 0) fpsText->text = "FPS : " + std::to_string(RoundToInt(1 / double(deltaTime)));
}

}  // namespace Tovra
