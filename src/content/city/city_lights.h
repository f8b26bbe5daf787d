// Switches a city between its day and night look: lit windows, glowing signs and lamp heads, lamp pools on the
// pavement and the lamps' own light.
#pragma once

#include "platform/core/ref.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh.h"
#include "platform/scene/object.h"

namespace Tovra {

class CityLights : public Component {
 public:
  struct Glow {
    SharedMaterial material;
    Color atNight;  // its emission at full night; none by day
  };

  std::vector<Glow> glows;
  std::vector<Ref<Object>> nightOnly;  // lamp pools: shown only at night
  std::vector<Ref<Light>> lamps;

  // 0 is full day and 1 full night; lights come on past dusk.
  void SetNight(float amount);
  float Night() const { return night; }

  void OnCreate() override { SetNight(night); }

 private:
  float night = 0;
};

}  // namespace Tovra
