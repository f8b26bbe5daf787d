// What the shell puts in the garage: the settings button, the music, the start-up prompts and the downloaded
// district among the destinations.
#pragma once

#include "content/garage/garage_screen.h"

namespace Tovra {

void AddSettingsAndMusic(const GarageScreen& garage);
void AddDistrictDestination(const GarageScreen& garage);
// In the order they are seen.
void AddStartPrompts(const GarageScreen& garage);

}  // namespace Tovra
