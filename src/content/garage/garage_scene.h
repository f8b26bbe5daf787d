// The hub: a lit workshop, the car on its stand, and every menu.
#pragma once

namespace Tovra {

void BuildGarageScene();

}  // namespace Tovra
