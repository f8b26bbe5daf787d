// The driving test's fenced yard, the licence gate in the garage, and the developers' licence controls.
#pragma once

#include "content/garage/garage_screen.h"

namespace Tovra {

void BuildDrivingTestScene();
// The destination of the test, and a lock over `licensedOnly` while the player has no licence.
void AddDrivingTest(const GarageScreen& garage, Button& licensedOnly);
// The licence grant and reset buttons, for a scene that only developers open.
void AddLicenseControls(Widget& parent);

}  // namespace Tovra
