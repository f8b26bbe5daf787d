/*
 * Lays out the card and hands its labels and bars to a CarStatsUIWithName on the card itself.
 * AddCell makes a caption, a value and a bar together and returns references to them, which
 * AddStatsCard stores in the matching fields. The ranges given here decide how full a bar looks.
 */
#include "content/garage/stats_card.h"

#include "content/kit/kit.h"

namespace Tovra {
namespace {

using namespace Theme;

constexpr float kCellWidth = 100;

// Only refers to widgets that live in the row, so a Cell may go out of scope once its parts are
// handed over.
struct Cell {
  Label& caption;
  Label& value;
  Slider& bar;
};

// The card writes the captions too; they stand here for the moment before it first finds the car.
Cell AddCell(Widget& row, std::string caption, float low, float high, float width = kCellWidth) {
  Panel& cell = Kit::Column(row).Gap(2).Width(width);
  Label& captionLabel = Kit::Note(cell, std::move(caption)).TextSize(13).SingleLine();
  Label& value = Kit::Text(cell).TextSize(17).Bold().SingleLine();
  Slider& bar = Kit::Bar(cell, 4).Range(low, high);
  return {captionLabel, value, bar};
}

}  // namespace

CarStatsUIWithName& AddStatsCard(Widget& parent) {
  Panel& card = Kit::Card(parent).Gap(6).Pad(kMargin, 10).Named("StatsCard");
  auto& stats = card.object->Add<CarStatsUIWithName>();
  Panel& title = Kit::Row(card).Gap(kGap);
  stats.carNameLabel = Kit::Note(title, "نام ماشین").TextSize(13);
  stats.carNameValue = Kit::Text(title).Bold().Paint(kAccent).SingleLine().FillWidth();
  Panel& figures = Kit::Row(card).Gap(kGap);
  // The last two numbers are the ends of the bar: 210 lies halfway from 100 to 320.
  const Cell speed = AddCell(figures, "حداکثر سرعت", 100, 320);
  const Cell power = AddCell(figures, "قدرت موتور", 0, 800);
  const Cell drive = AddCell(figures, "نوع درایو", 0, 3);
  const Cell accel = AddCell(figures, "شتاب 0–100", 3, 15);
  // This cell gets a width of 136 in place of the usual 100.
  const Cell clutch = AddCell(figures, "وضعیت کلاچ", 0, 7000, 136);
  stats.speedLabel = speed.caption;
  stats.speedValue = speed.value;
  stats.speedSlider = speed.bar;
  stats.powerLabel = power.caption;
  stats.powerValue = power.value;
  stats.powerSlider = power.bar;
  stats.drivetrainLabel = drive.caption;
  stats.drivetrainValue = drive.value;
  stats.drivetrainSlider = drive.bar;
  stats.accelLabel = accel.caption;
  stats.accelValue = accel.value;
  stats.accelSlider = accel.bar;
  stats.clutchLabel = clutch.caption;
  stats.clutchValue = clutch.value;
  stats.clutchSlider = clutch.bar;
  return stats;
}

}  // namespace Tovra
