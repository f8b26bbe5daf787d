// Where on a car the driver sits, and where the character steps out.
#pragma once

#include "platform/scene/object.h"

namespace Tovra::VehicleIntegration {

class TovraCarSeatPoints : public Component {
 public:
  Ref<Object> driverSeat;
  Ref<Object> exitPoint;
};

}  // namespace Tovra::VehicleIntegration
