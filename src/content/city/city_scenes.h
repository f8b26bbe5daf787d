// The scenes that are built from the downloaded maps.
#pragma once

namespace Tovra {

void RegisterCityScenes();

}  // namespace Tovra
