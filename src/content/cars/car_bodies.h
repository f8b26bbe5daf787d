// The look of the eight cars: bodies lofted from cross-sections, spoked wheels, lamps and a soft shadow beneath.
#pragma once

#include "content/cars/car_parts.h"

namespace Tovra {

// Where the parts that others fit to a body lie, in the car's own space (metres; +Z is the front).
struct BodyFrame {
  float frontZ, rearZ;          // the bumpers' faces
  float bonnetHeight;           // at the windscreen's foot
  float deckHeight, deckRearZ;  // top of the boot or tail, and where it ends
  float roofHeight, roofRearZ;  // the roof's top and its rear edge
  float halfWidth;
  float bumperHeight;  // the bumpers' centre
};

BodyFrame FrameOf(const CarModel& model);

// Adds the body under `root`, and with `wheels` a wheel under each wheel's visual. The paint is the material of
// the renderer on the child "Paint"; "Glass", "Trim" and "Lamps" have their own. Each wheel's visual holds "Wheel",
// the tyre, turned so that its outer face looks away from the car, and inside it "Rim".
CarSkin AddCarBody(Object& root, const CarModel& model, Color paint, bool wheels);

}  // namespace Tovra
