// The card under the car with its name and live figures.
#pragma once

#include "garage/car_stats_ui_with_name.h"
#include "platform/ui/widget.h"

namespace Tovra {

CarStatsUIWithName& AddStatsCard(Widget& parent);

}  // namespace Tovra
