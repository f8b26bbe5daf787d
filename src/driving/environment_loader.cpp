/*
 * Reads the stored time of day and weather and applies them to the scene in one pass.
 */
#include "driving/environment_loader.h"

#include "platform/storage/prefs.h"

namespace Tovra {

void EnvironmentLoader::ApplyEnvironment() {
  const bool night = Prefs::GetInt(kSelectedTimeKey, 0) != 0;
  const int weather = Prefs::GetInt(kSelectedWeatherKey, 0);
  Atmosphere* atmosphere = Find<Atmosphere>();
  const std::shared_ptr<Sky>& sky = night ? nightSkybox : daySkybox;
  // Without a sky for the chosen time, the scene keeps the one it has.
  if (atmosphere && sky) atmosphere->sky = sky;
  if (sunLight) {
    sunLight->intensity = night ? 0.1F : 1;
    sunLight->shadows = night ? ShadowMode::None : ShadowMode::Soft;
  }
  for (size_t i = 0; i < weatherObjects.size(); ++i) {
    // Only the object at the stored index stays on: 2 shows the third, and an index outside the
    // list hides them all.
    if (weatherObjects[i]) weatherObjects[i]->SetActive(int(i) == weather);
  }
  // Comes last, so that the ambient light is refreshed with the new sky and sun in place.
  if (atmosphere) atmosphere->RefreshAmbient();
}

}  // namespace Tovra
