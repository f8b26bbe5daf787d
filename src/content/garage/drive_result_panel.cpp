/*
 * Adds the drive-result dialog to the prompt stack and hands its root and its empty labels to a
 * GarageResultDisplay, whose ClosePanel the button calls.
 */
#include "content/garage/drive_result_panel.h"

namespace Tovra {

using namespace Theme;

GarageResultDisplay& AddDriveResult(const GarageScreen& garage) {
  const Kit::Sheet dialog = Kit::Dialog(garage.prompts, "نتیجه رانندگی", 520);
  garage.prompts.Rank(dialog.root, PromptRank::DriveResult, Reopens::EachTime);
  // The component sits on an object of its own, so hiding the dialog does not disable it.
  auto& display = NewObject("DriveResult").Add<GarageResultDisplay>();
  display.resultPanel = dialog.root.object;
  Panel& figures = Kit::Column(dialog.body).Gap(6);
  display.totalDriftText = Kit::Text(figures);
  display.bestDriftText = Kit::Text(figures);
  display.crashText = Kit::Text(figures);
  Panel& earned = Kit::Tile(dialog.body).Arrange(Flow::Column).Gap(4);
  display.xpText = Kit::Text(earned).Bold().Paint(kAccent);
  display.coinsText = Kit::Text(earned).Bold().Paint(kAccent);
  display.bonusText = Kit::Note(earned);
  Kit::PrimaryButton(dialog.body, "باشه").OnClick(display, &GarageResultDisplay::ClosePanel);
  return display;
}

}  // namespace Tovra
