/*
 * Builds a centred card with a column for the developers' controls and a button back to the
 * garage. The player services come first, because that button opens its scene through their
 * loader.
 */
#include "content/common/diagnostics_scene.h"

#include "content/common/player_services.h"
#include "content/missions/driving_test_scene.h"

namespace Tovra {

void BuildDiagnosticsScene() {
  const PlayerServices services = AddPlayerServices();
  Canvas& canvas = Kit::Screen(NewObject("Diagnostics"));
  Panel& card = Kit::Card(Kit::Stack(canvas).Fill().Paint(Theme::kControl)).Width(560).At(Anchor::kCenter);
  Kit::Title(card, "ابزارهای توسعه");
  Kit::Note(card, "این صفحه فقط برای آزمودن بازی است.");
  Panel& tools = Kit::Column(card).Gap(Theme::kGap);
  AddLicenseControls(tools);
  // Escape is bound to the same button, so key and click leave the same way.
  services.LeadTo(Kit::PrimaryButton(card, "بازگشت به گاراژ", "garage").Keys({Key::Escape}), "Garage");
}

}  // namespace Tovra
