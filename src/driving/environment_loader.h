// Sets a driving scene's sky, sun and weather from the player's stored choice when the scene starts.
#pragma once

#include "platform/render/lighting.h"
#include "platform/scene/scene.h"

namespace Tovra {

inline constexpr std::string_view kSelectedTimeKey = "SelectedTime";        // 0 day, 1 night
inline constexpr std::string_view kSelectedWeatherKey = "SelectedWeather";  // 0 clear, 1 dust, 2 snow, 3 rain

class EnvironmentLoader : public Component {
 public:
  Ref<Light> sunLight;
  std::shared_ptr<Sky> daySkybox, nightSkybox;
  std::vector<Ref<Object>> weatherObjects;  // clear, dust, snow, rain

  void ApplyEnvironment();

  void OnStart() override { ApplyEnvironment(); }
};

}  // namespace Tovra
