// The market's groups of cars.
#pragma once

namespace Tovra {

enum class CarCategory { All = 0, Iranian, American, German, Japanese, French, Luxury, Classic };

}  // namespace Tovra
