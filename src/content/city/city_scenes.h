// The scenes that are built from the downloaded maps.
#pragma once

#include <string>

namespace Tovra {

void RegisterCityScenes();

// For a scene whose data turned out unreadable, and was deleted: start-up fetches it again and comes back to the
// scene; when the fresh copy is no better either, the player is told so and taken back to the garage.
void RecoverFromDamagedData(const std::string& scene);
// The scene's data could be read, so the next damage is fetched again.
void ForgetDamagedData(const std::string& scene);

}  // namespace Tovra
