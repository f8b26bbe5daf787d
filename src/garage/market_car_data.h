// One car as the market lists it.
#pragma once

#include <string>

#include "garage/car_category.h"
#include "platform/paint/picture.h"

namespace Tovra {

struct MarketCarData {
  std::string carName;
  Picture carImage;
  int price = 0;       // coins
  int speed = 0;       // km/h
  int horsePower = 0;  // hp
  CarCategory category = CarCategory::All;
};

}  // namespace Tovra
