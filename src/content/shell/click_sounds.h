// The click that every button of a scene makes.
#pragma once

namespace Tovra {

void AddClickSounds();

}  // namespace Tovra
