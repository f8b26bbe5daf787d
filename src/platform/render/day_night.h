// A district's two looks, day and night: its sky, its sun, the materials that glow at night (windows, lamp heads)
// and the objects that are shown only at night (lamp pools, lit signs). Other code sets `night` and calls ApplyLook.
#pragma once

#include <functional>

#include "platform/render/lighting.h"
#include "platform/render/mesh.h"
#include "platform/scene/object.h"

namespace Tovra {

class DayNight : public Component {
 public:
  struct Glow {
    SharedMaterial material;
    Color day = kBlack;  // its emission by day
    Color night;
  };

  bool night = false;
  // When set, the look follows this sun, which something else dims at night, and leaves sky and sun alone.
  Ref<Light> followSun;
  float nightBelowIntensity = 0.3F;

  Ref<Atmosphere> atmosphere;
  std::shared_ptr<Sky> daySky, nightSky;
  Ref<Light> sun;
  float daySunIntensity = 1, nightSunIntensity = 0.1F;
  std::vector<Glow> glows;
  std::vector<Ref<Object>> nightObjects;
  // Hands the look on to lights that a district keeps by itself.
  std::function<void(bool night)> onLook;

  bool IsNight() const { return night; }
  void ApplyLook();

  void OnStart() override;
  void OnFrame() override;

 private:
  bool applied = false;
  bool appliedNight = false;
};

}  // namespace Tovra
