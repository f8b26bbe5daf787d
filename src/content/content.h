// The game's scenes.
#pragma once

#include <string>

namespace Tovra {

void RegisterScenes();
// Opens the start-up screen, which goes on to that scene once the data files are in place.
void OpenFirstScene(const std::string& name);

}  // namespace Tovra
