// The market's side sheet: category tabs over a list of every car, with the booth that photographs them.
#pragma once

#include "content/garage/garage_screen.h"
#include "garage/car_market_panel.h"

namespace Tovra {

CarMarketPanel& AddMarket(const GarageScreen& garage, CarSelector& stand);

}  // namespace Tovra
