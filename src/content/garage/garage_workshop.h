// The room the garage's car stands in: a lit workshop round the turntable.
#pragma once

namespace Tovra {

// Also turns the scene's daylight into the room's: a weak sun from the skylights and a warm ambient light.
void AddWorkshop();

}  // namespace Tovra
