// Lights a car's lamps from its controller: headlamps and their beam, tail lamps that brighten on the brake,
// reversing lamps and blinking indicators.
#pragma once

#include "platform/render/lighting.h"
#include "platform/render/mesh.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

class CarLamps : public Component {
 public:
  SharedMaterial headlamps, tailLamps, reversingLamps, indicatorsLeft, indicatorsRight;
  std::vector<Ref<Light>> beams;  // spots ahead, on with the headlamps
  Ref<Object> beamGlow;           // the beams seen in the air, whose material's alpha the lamps set
  // How strongly the beams show in the air, in the dark and in full daylight.
  float glowInTheDark = 0.24F, glowByDay = 0.01F;
  // The share of their light that the beams still cast about them in full daylight.
  float beamsByDay = 0.1F;
  Color headlampColor = Color::Hex(0xFFF1D6);
  Color tailColor = Color::Hex(0xFF2A1A);
  Color indicatorColor = Color::Hex(0xFFA10A);
  float blinksPerSecond = 1.5F;

  void OnCreate() override;
  void OnFrame() override;

 private:
  Ref<CarController> car;
  std::vector<float> beamIntensities;  // as the car was built
  float clock = 0;
};

}  // namespace Tovra
